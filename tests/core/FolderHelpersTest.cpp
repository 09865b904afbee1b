/*
 * Runs the folder and file helpers against real entries below the test home and temporary folders.
 * Besides their results it checks their side effects: some helpers tidy the path passed to them,
 * and none may move the working directory when it creates folders.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "FolderHelpers.h"
#include "TestEnvironment.h"
#include "TestFiles.h"

namespace zv {
namespace {

TEST(FolderHelpers, CheckFolderPathClassifiesPaths) {
    const QString home = test::TestHome();
    struct Case {
        QString path;
        int expected;
        QString after;
    };
    const Case cases[] = {
        {home + QStringLiteral("///"), kFolderExists, home},
        {QString(), kFolderNoDrive, QString()},
        {QStringLiteral("relative/folder"), kFolderNoDrive, QStringLiteral("relative/folder")},
        {home + QStringLiteral("/a*b"), kFolderInvalid, home + QStringLiteral("/a*b")},
        {home + QStringLiteral("/wer?"), kFolderInvalid, home + QStringLiteral("/wer?")},
        {home + QStringLiteral("/missing"), kFolderMissing, home + QStringLiteral("/missing")},
        {QStringLiteral("/no-such-top-level-zv/x"), kFolderNoDrive,
         QStringLiteral("/no-such-top-level-zv/x")},
        {QStringLiteral("/"), kFolderExists, QStringLiteral("/")},
    };
    for (const Case& c : cases) {
        // Works on a copy because the call may rewrite its argument: trailing slashes are cut, so
        // home plus "///" comes back as home, while "/" stays whole. An absolute path whose
        // top-level folder does not exist counts as kFolderNoDrive, like an empty or relative one.
        QString path = c.path;
        EXPECT_EQ(CheckFolderPath(path), c.expected) << c.path.toStdString();
        EXPECT_EQ(path, c.after) << c.path.toStdString();
    }
}

TEST(FolderHelpers, CreateFolderPathMakesEveryLevelAndReportsFailure) {
    const QString base = test::MakeTempFolder(QStringLiteral("a"));
    EXPECT_TRUE(CreateFolderPath(base + QStringLiteral("/b/c")));
    EXPECT_TRUE(QDir(base + QStringLiteral("/b/c")).exists());
    // Asking again for a folder that exists is a success, so callers need no check beforehand.
    EXPECT_TRUE(CreateFolderPath(base + QStringLiteral("/b/c")));

    // A plain file in the place of a parent folder makes the next level impossible to create.
    test::WriteFile(base + QStringLiteral("/file"), "x");
    EXPECT_FALSE(CreateFolderPath(base + QStringLiteral("/file/sub")));
    EXPECT_FALSE(CreateFolderPath(QString()));
    // The working directory belongs to the whole process, so changing it would redirect relative
    // paths elsewhere.
    const QString cwd = QDir::currentPath();
    CreateFolderPath(base + QStringLiteral("/d"));
    EXPECT_EQ(QDir::currentPath(), cwd);
}

TEST(FolderHelpers, FolderHasEntriesSeesHiddenFiles) {
    QString folder = test::MakeTempFolder(QStringLiteral("entries"));
    QString withSlash = folder + QStringLiteral("/");
    EXPECT_EQ(FolderHasEntries(withSlash), 0);
    EXPECT_EQ(withSlash, folder);
    test::WriteFile(folder + QStringLiteral("/.hidden"), "x");
    EXPECT_EQ(FolderHasEntries(folder), -1);
    // A missing folder also gives 0, so 0 means "nothing in it" and does not prove that the folder
    // exists.
    QString missing = folder + QStringLiteral("/none");
    EXPECT_EQ(FolderHasEntries(missing), 0);
}

TEST(FolderHelpers, FileExistsNeedsAReadableFile) {
    const QString file = test::TestHome() + QStringLiteral("/f.txt");
    EXPECT_FALSE(FileExists(file));
    test::WriteFile(file, "x");
    // The file stays open for appending during the checks; an active writer must not make it count
    // as absent.
    QFile writer(file);
    ASSERT_TRUE(writer.open(QIODevice::Append));
    EXPECT_TRUE(FileExists(file));
    EXPECT_TRUE(FileExistsCopy(file));
    EXPECT_FALSE(FileExists(test::TestHome()));
}

}  // namespace
}  // namespace zv
