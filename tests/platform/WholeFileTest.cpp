/*
 * Checks that CWholeFile swaps a complete file in under the target name: the content goes to a
 * temporary file in the same folder, and only Commit lets readers see it. The success tests
 * compare bytes, write order and permission bits. The failure test runs a table of callables that
 * each end without a successful commit, then checks the error text, the old content and the folder
 * listing. Listing and mode come from two helpers, so a leftover file or a changed right shows up
 * as a plain mismatch.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamWriter>
#include <cstring>
#include <functional>

#include "CWholeFile.h"
#include "FullDisk.h"
#include "SystemReason.h"
#include "TestFiles.h"

namespace zv {
namespace {

// Hidden and system entries are listed too, so a temporary file with a leading dot would be
// noticed. Sorting by name makes the result comparable with a fixed list.
QStringList FilesIn(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// The mask drops the file type bits, so a regular file's 0100640 becomes 0640. If stat fails, the
// expectation records it and the zeroed struct yields 0.
mode_t ModeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

TEST(WholeFile, ReplacesTheTargetWithTheWholeContentAndLeavesNothingBeside) {
    const QString folder = test::MakeTempFolder(QStringLiteral("whole"));
    const QString target = folder + QStringLiteral("/Bild Default.xml");
    // The file has to exist before its mode is set. 0640 differs from the 0644 that a new file
    // gets under the common umask 022, so the last check can tell kept rights from fresh ones.
    test::WriteFile(target, "old");
    ::chmod(QFile::encodeName(target).constData(), 0640);
    // More than one gathered chunk, written in small pieces.
    QByteArray content;
    CWholeFile file(target);
    ASSERT_TRUE(file.Open());
    // A rename replaces a file in one step only within one file system, hence the same folder.
    EXPECT_EQ(QFileInfo(file.TemporaryPath()).absolutePath(), QFileInfo(target).absolutePath());
    // The numbers 0 to 19999 have 88,890 digits; with two bytes of line end each, that makes
    // 128,890 bytes. The explicit CR LF would also reveal any translation of line ends.
    for (int i = 0; i < 20000; ++i) {
        const QByteArray line = QByteArray::number(i) + "\r\n";
        content += line;
        ASSERT_EQ(file.write(line), line.size());
    }
    // Until the commit the old file is what readers see.
    EXPECT_EQ(test::ReadFile(target), QByteArray("old"));
    ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
    EXPECT_EQ(test::ReadFile(target), content);
    EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("Bild Default.xml")});
    EXPECT_EQ(ModeOf(target), mode_t(0640)) << "a replaced file keeps its rights";
}

TEST(WholeFile, LargeBlocksBetweenSmallWritesKeepTheirOrder) {
    // Small writes are gathered, large blocks go straight to the system: a block written while small
    // ones wait must come after them. Several megabytes, so that the disk starts writing on the way.
    const QString target = test::MakeTempFolder(QStringLiteral("whole")) + QStringLiteral("/blocks");
    QByteArray content;
    CWholeFile file(target);
    ASSERT_TRUE(file.Open());
    // Four rounds use 70 KiB blocks and eight use 700 KiB, two blocks per round: 2 * (4 * 70 + 8 *
    // 700) = 11,760 KiB in all.
    for (int i = 0; i < 12; ++i) {
        const QByteArray small = QByteArray::number(i) + "\r\n";
        // Each round has its own letter and number, so a piece that lands in another round's place
        // changes the content.
        const QByteArray block(i % 3 == 0 ? 70 * 1024 : 700 * 1024, static_cast<char>('a' + i));
        for (const QByteArray& piece : {small, block, small, small, block}) {
            content += piece;
            ASSERT_EQ(file.write(piece), piece.size());
        }
    }
    ASSERT_TRUE(file.Commit()) << file.ErrorString().toStdString();
    // Comparing inside EXPECT_TRUE keeps a failure from printing two arrays of several megabytes.
    EXPECT_TRUE(test::ReadFile(target) == content);
}

TEST(WholeFile, RightsOfANewFile) {
    const QString folder = test::MakeTempFolder(QStringLiteral("rights"));
    // The umask belongs to the whole process. It is fixed at 022 so that the expected modes do not
    // depend on the caller's setting, and put back once the files are written.
    const mode_t mask = umask(022);
    ASSERT_TRUE(CWholeFile::Write(folder + QStringLiteral("/shared"), "a"));
    ASSERT_TRUE(CWholeFile::Write(folder + QStringLiteral("/archive"), "a", CWholeFile::Access::OwnerOnly));
    test::WriteFile(folder + QStringLiteral("/open"), "old");
    ::chmod(QFile::encodeName(folder + QStringLiteral("/open")).constData(), 0644);
    // The target starts at 0644 and ends at 0600: an explicit OwnerOnly wins over the rights of
    // the file being replaced.
    ASSERT_TRUE(CWholeFile::Write(folder + QStringLiteral("/open"), "new", CWholeFile::Access::OwnerOnly));
    umask(mask);
    EXPECT_EQ(ModeOf(folder + QStringLiteral("/shared")), mode_t(0644));
    EXPECT_EQ(ModeOf(folder + QStringLiteral("/archive")), mode_t(0600));
    EXPECT_EQ(ModeOf(folder + QStringLiteral("/open")), mode_t(0600)) << "archive data never widens";
}

// Every way a write can fail: the old file stays byte for byte, no temporary file is left, and the reason
// is the system's.
TEST(WholeFile, AFailureKeepsTheOldFileAndRemovesTheTemporaryOne) {
    struct Case {
        const char* name;
        // Returns what Commit returned, so the expected result is false in each case. The error
        // has to be copied out before the CWholeFile leaves scope.
        std::function<bool(const QString& target, QString& error)> write;
        QString reason;  // part of the error text; empty: nothing was committed, so there is none
    };
    // The simulated full disk is expected to fail with EFBIG, not with ENOSPC.
    const QString tooLarge = SystemReason(EFBIG);
    const QString badHandle = SystemReason(EBADF);
    const std::vector<Case> cases = {
        // Small content sits in the buffer until the commit: the failure shows there (QSaveFile reports
        // success here and leaves an empty file).
        {"full disk, small content",
         [](const QString& target, QString& error) {
             CWholeFile file(target);
             if (!file.Open()) return false;
             // Created after Open, so that opening still succeeds, and destroyed before the file
             // object, so that the limit holds during Commit but is gone when the file's
             // destructor runs.
             test::CFullDisk full;
             QXmlStreamWriter writer(&file);
             writer.writeStartDocument();
             writer.writeTextElement(QStringLiteral("a"), QStringLiteral("b"));
             writer.writeEndDocument();
             const bool committed = file.Commit();
             error = file.ErrorString();
             return committed;
         },
         tooLarge},
        {"disk full in the middle",
         [](const QString& target, QString& error) {
             CWholeFile file(target);
             if (!file.Open()) return false;
             const test::CFullDisk full(100 * 1024);
             const QByteArray block(4096, 'x');
             // The loop offers 409,600 bytes against a limit argument of 102,400. The results of
             // write are dropped on purpose of the check: an error in the middle must be
             // remembered until Commit and ErrorString report it.
             for (int i = 0; i < 100; ++i) file.write(block);
             const bool committed = file.Commit();
             error = file.ErrorString();
             return committed;
         },
         tooLarge},
        {"no folder",
         [](const QString& target, QString& error) {
             // The path leads into a folder that does not exist, so nothing can be created. The
             // target itself stays in place for the checks that follow.
             return CWholeFile::Write(target + QStringLiteral(".d/x"), "new", CWholeFile::Access::Shared,
                                      &error);
         },
         SystemReason(ENOENT)},
        {"commit of a file never opened",
         [](const QString& target, QString& error) {
             CWholeFile file(target);
             const bool committed = file.Commit();
             error = file.ErrorString();
             return committed;
         },
         badHandle},
        {"cancelled",
         [](const QString& target, QString& error) {
             CWholeFile file(target);
             // Trouble in the setup returns true here, the opposite of what the test expects.
             // Returning false would pass for the failure being tested.
             if (!file.Open() || file.write("new") != 3) return true;
             file.Cancel();
             const bool committed = file.Commit();
             error = file.ErrorString();
             return committed;
         },
         badHandle},
        {"destroyed without a commit",
         [](const QString& target, QString& error) {
             CWholeFile file(target);
             error.clear();
             // False means that opening and writing both worked. The file object is destroyed on
             // return, and that alone has to remove the temporary file.
             return !file.Open() || file.write("new") != 3;
         },
         QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh folder for each case, so a leftover can only come from the case being run.
        const QString folder = test::MakeTempFolder(QStringLiteral("fail"));
        const QString target = folder + QStringLiteral("/target.pdf");
        test::WriteFile(target, "old content");
        QString error;
        // The callable's file object is gone once it returns, so the listing below shows the
        // folder after its destructor.
        EXPECT_FALSE(c.write(target, error));
        // An empty reason is contained in any text, so the case without a commit passes this line.
        EXPECT_TRUE(error.contains(c.reason)) << error.toStdString();
        EXPECT_EQ(test::ReadFile(target), QByteArray("old content"));
        EXPECT_EQ(FilesIn(folder), QStringList{QStringLiteral("target.pdf")});
    }
}

}  // namespace
}  // namespace zv
