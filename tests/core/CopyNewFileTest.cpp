/*
 * Checks a copy function that creates a new file or nothing at all. A table of sources and
 * destinations runs against one folder, which is then listed as a whole to show that failed copies
 * left no trace and existing entries were kept.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include "CopyNewFile.h"
#include "TestFiles.h"

namespace zv {
namespace {

TEST(CopyNewFile, CopiesWholeFilesAndNeverReplacesOrLeavesAnythingBehind) {
    const QString folder = test::MakeTempFolder(QStringLiteral("copies"));
    const QString sources = test::MakeTempFolder(QStringLiteral("sources"));
    // Larger than the fallback buffer, so a copy in pieces would show.
    QByteArray large(3 * 1024 * 1024 + 17, '\0');
    // The fixed seed gives the same bytes in every run, and varied content reveals pieces that are
    // missing or out of order.
    QRandomGenerator generator(53);
    for (char& byte : large) byte = static_cast<char>(generator.bounded(256));
    test::WriteFile(sources + "/large.bin", large);
    test::WriteFile(sources + "/small.txt", "klein");
    test::WriteFile(sources + "/empty", "");
    QFile::setPermissions(sources + "/small.txt",
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadUser);
    test::WriteFile(folder + "/taken.txt", "mine");
    // A link to nowhere occupies its name although exists() denies it, because Qt follows the
    // link. A copy must neither take the name as free nor create the link's target through it.
    ASSERT_TRUE(QFile::link(sources + "/nowhere", folder + "/dangling"));

    // Besides a missing file, a folder as source (".") counts as unreadable; a destination whose
    // folder is missing is a plain failure.
    const struct {
        const char* source;
        const char* destination;
        ECopyResult result;
    } cases[] = {
        {"large.bin", "large.bin", ECopyResult::kDone},
        {"small.txt", "small copy.txt", ECopyResult::kDone},
        {"empty", "empty", ECopyResult::kDone},
        {"small.txt", "taken.txt", ECopyResult::kDestinationExists},
        {"small.txt", "dangling", ECopyResult::kDestinationExists},
        {"missing.txt", "missing.txt", ECopyResult::kSourceUnreadable},
        {".", "folder", ECopyResult::kSourceUnreadable},
        {"small.txt", "no/such/folder.txt", ECopyResult::kFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.destination);
        // Starting at -1, the value passes as success only if the call sets it to 0.
        int failure = -1;
        const QString destination = folder + "/" + c.destination;
        const ECopyResult result = CopyNewFile(sources + "/" + c.source, destination, &failure);
        EXPECT_EQ(static_cast<int>(result), static_cast<int>(c.result));
        const bool copied = c.result == ECopyResult::kDone;
        EXPECT_EQ(failure == 0, copied) << failure;
        if (copied) {
            EXPECT_EQ(test::ReadFile(destination), test::ReadFile(sources + "/" + c.source));
            EXPECT_EQ(QFileInfo(destination).permissions(),
                      QFileInfo(sources + "/" + c.source).permissions());
        }
    }
    // What was there stays; no temporary file is left; no copy was made of what failed.
    EXPECT_EQ(test::ReadFile(folder + "/taken.txt"), "mine");
    EXPECT_TRUE(QFileInfo(folder + "/dangling").isSymLink());
    EXPECT_FALSE(QFileInfo::exists(sources + "/nowhere"));
    // Hidden and System are listed as well, since without them Qt leaves out dot files and broken
    // links, and a leftover temporary file could be missed.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                     QDir::Name),
              (QStringList{"dangling", "empty", "large.bin", "small copy.txt", "taken.txt"}));
    EXPECT_TRUE(SyncFileSystemOf(folder));
    EXPECT_FALSE(SyncFileSystemOf(folder + "/no-such-folder"));
}

}  // namespace
}  // namespace zv
