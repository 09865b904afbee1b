/*
 * Checks the function that gives an export a folder below its target, making what is missing and
 * refusing a link, a file or a step upwards on the way. A table runs each case in a fresh target:
 * plant puts something in the way, the function is called, and either the folder or the exact
 * message is compared. One folder outside is shared by the cases as the links' destination and has
 * to stay unchanged throughout.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CStringTable.h"
#include "FolderBelowTarget.h"
#include "StringIds.h"
#include "SystemReason.h"
#include "TestFiles.h"

namespace zv {
namespace {

// What stands in the target before the export asks for a folder below it, and what it gets.
TEST(FolderBelowTargetTest, MakesOrReusesFoldersAndRefusesLinksAndFiles) {
    const QString outside = test::MakeTempFolder("outside");
    test::WriteFile(outside + "/p2.jpg", "victim 9");
    struct Case {
        const char* name;
        const char* relative;
        std::function<void(const QString&)> plant;
        // Empty: the folder is given; else the message's string and the place it names.
        int message;
        const char* named;
    };
    // Returns a plant function. The copy of at is needed because the parameter is gone by the time
    // the inner lambda runs; outside still lives and can be a reference.
    const auto link = [&](const char* at) {
        return [&, at](const QString& target) {
            // Makes the parts above the link: for "help/de" that is help, so only the lower part
            // is a link.
            QDir(target).mkpath(QFileInfo(target + "/" + at).path());
            ASSERT_TRUE(QFile::link(outside, target + "/" + at));
        };
    };
    const Case cases[] = {
        {"missing: made", "pics", [](const QString&) {}, 0, ""},
        {"two parts missing: both made", "help/de", [](const QString&) {}, 0, ""},
        {"there: reused with its files", "pics",
         [](const QString& target) { test::WriteFile(target + "/pics/old.jpg", "old"); }, 0, ""},
        {"a link to a folder outside", "pics", link("pics"), Str::MsgFolderBelowIsLink, "pics"},
        {"a link as the upper of two parts", "help/de", link("help"), Str::MsgFolderBelowIsLink, "help"},
        {"a link as the lower of two parts", "help/de", link("help/de"), Str::MsgFolderBelowIsLink,
         "help/de"},
        {"a dangling link", "pics",
         [](const QString& target) { ASSERT_TRUE(QFile::link(target + "/nowhere", target + "/pics")); },
         Str::MsgFolderBelowIsLink, "pics"},
        {"a file", "pics", [](const QString& target) { test::WriteFile(target + "/pics", "a file"); },
         Str::MsgFolderBelowNotFolder, "pics"},
        {"a part that climbs out", "../outside", [](const QString&) {}, Str::MsgFolderBelowNotFolder, ".."},
    };
    int round = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString target = test::MakeTempFolder(QStringLiteral("target%1").arg(++round));
        c.plant(target);
        // Old text, so that a success has to clear the error and a refusal has to replace it.
        QString error = QStringLiteral("stale");
        const QString folder = FolderBelowTarget(target, QLatin1String(c.relative), &error);
        if (c.message == 0) {
            EXPECT_EQ(folder, target + "/" + c.relative);
            EXPECT_TRUE(error.isEmpty()) << error.toStdString();
            const QFileInfo made(folder);
            // isDir() follows a link, so isSymLink() is needed to tell a real folder from a link
            // to one.
            EXPECT_TRUE(made.isDir() && !made.isSymLink());
        } else {
            EXPECT_TRUE(folder.isEmpty());
            // The message names the part that stopped it, not the folder asked for: with help as a
            // link, "help/de" is refused at help.
            EXPECT_EQ(error, LoadString(c.message).arg(target + "/" + c.named));
        }
        // Nothing outside the target changed.
        EXPECT_EQ(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"p2.jpg"});
        EXPECT_EQ(test::ReadFile(outside + "/p2.jpg"), "victim 9");
    }
    // A target that is not there is said with the system's reason.
    QString error;
    // The target itself is not made, unlike the parts below it.
    EXPECT_TRUE(FolderBelowTarget(outside + "/none", "pics", &error).isEmpty());
    EXPECT_EQ(error, LoadString(Str::MsgFolderBelowFailed).arg(outside + "/none", SystemReason(ENOENT)));
}

}  // namespace
}  // namespace zv
