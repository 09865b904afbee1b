/*
 * Checks the clearing of a folder and the questions asked before an export uses its target folder.
 * The clearing tests build real trees with links and locked entries, call Clear() and look at what
 * is left, at the list of problems and at whether the path was refused. The last test scripts the
 * answers to the message boxes and compares the boxes shown, the result and the state of the disk.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include "CFolder.h"
#include "CStringTable.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "TargetFolderCheck.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::MakeTempFolder;
using test::WriteFile;

// What the destructor of CStuckEntry gives back to the root, so that its entries can be removed
// again.
constexpr auto kAllOwner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// Hidden and System are both needed for a complete list: without System a dangling link is left
// out, and a root that still holds one would look empty.
QStringList Entries(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// Files, a hidden one, a read-only file and a read-only folder over two levels.
void FillTree(const QString& root) {
    WriteFile(root + "/a.jpg", "a");
    WriteFile(root + "/.hidden", "h");
    WriteFile(root + "/sub/b.jpg", "b");
    WriteFile(root + "/sub/deeper/c.jpg", "c");
    WriteFile(root + "/locked/d.jpg", "d");
    QFile::setPermissions(root + "/sub/b.jpg", QFile::ReadOwner);
    QFile::setPermissions(root + "/locked/d.jpg", QFile::ReadOwner);
    // Comes after d.jpg is written, since a folder without the write right takes no new entry. For
    // the same reason its entries cannot be removed by an ordinary user until the clearing has
    // given the right back.
    QFile::setPermissions(root + "/locked", QFile::ReadOwner | QFile::ExeOwner);
}

// The links sit at the root and one level down, to a folder, to a file and to nothing; each is to
// be removed as an entry without touching what it points to.
TEST(FolderClearingTest, EmptiesTheTreeKeepsTheRootAndNeverFollowsLinks) {
    const QString root = MakeTempFolder("clear-root");
    const QString outside = MakeTempFolder("clear-outside");
    WriteFile(outside + "/keep.txt", "keep");
    WriteFile(outside + "/inner/keep2.txt", "keep2");
    FillTree(root);
    ASSERT_TRUE(QFile::link(outside, root + "/link-to-folder"));
    ASSERT_TRUE(QFile::link(outside + "/keep.txt", root + "/sub/link-to-file"));
    ASSERT_TRUE(QFile::link(root + "/missing", root + "/dangling"));

    // With a trailing separator, as the user may type it.
    CFolder folder;
    folder.SetPath(root + "/");
    EXPECT_TRUE(folder.Clear()) << folder.GetProblems().join("\n").toStdString();
    EXPECT_TRUE(folder.GetProblems().isEmpty());
    EXPECT_TRUE(QFileInfo(root).isDir());
    EXPECT_EQ(Entries(root), QStringList());
    // The links went, their targets stayed.
    EXPECT_EQ(test::ReadFile(outside + "/keep.txt"), "keep");
    EXPECT_EQ(test::ReadFile(outside + "/inner/keep2.txt"), "keep2");

    // An empty root: nothing to do, nothing to say.
    EXPECT_TRUE(folder.Clear());
    EXPECT_TRUE(folder.GetProblems().isEmpty());
}

// The paths include the machine's real root and home folder, so Clear() has to decide on the
// refusal before it removes anything.
TEST(FolderClearingTest, RefusesPathsThatAreNoFolderToClear) {
    const QString base = MakeTempFolder("clear-refused");
    WriteFile(base + "/file.txt", "x");
    WriteFile(base + "/real/inside.txt", "y");
    ASSERT_TRUE(QFile::link(base + "/real", base + "/link"));
    // A comparison of plain text would miss some of these. With a home of /home/u the detour reads
    // /home/u/../u, which names the same folder; "//" and a trailing separator are further
    // spellings.
    const struct {
        const char* name;
        QString path;
    } cases[] = {
        {"empty", ""},
        {"blank", "   "},
        {"root", "/"},
        {"root twice", "//"},
        {"home", QDir::homePath()},
        {"home with separator", QDir::homePath() + "/"},
        {"home by a detour", QDir::homePath() + "/../" + QDir(QDir::homePath()).dirName()},
        {"a file", base + "/file.txt"},
        {"missing", base + "/missing"},
        {"a link to a folder", base + "/link"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CFolder folder;
        folder.SetPath(c.path);
        EXPECT_FALSE(folder.Clear());
        EXPECT_TRUE(folder.WasRefused());
        // The message quotes the path exactly as it was set, blanks and separators included, and
        // it is the only problem listed.
        EXPECT_EQ(folder.GetProblems(), QStringList{LoadString(Str::FolderClearRefused).arg(c.path)});
    }
    // The file and the folder behind the link were named by refused paths and have kept their
    // contents.
    EXPECT_EQ(test::ReadFile(base + "/file.txt"), "x");
    EXPECT_EQ(test::ReadFile(base + "/real/inside.txt"), "y");
    EXPECT_TRUE(QFileInfo(QDir::homePath()).isDir());
}

// An entry the owner cannot remove: for root an immutable file two levels down; for anyone else the
// root itself read-only (the clearing never changes the root), so its own entries stay.
class CStuckEntry {
  public:
    // The file is written before anything is locked, since neither an immutable file nor a
    // read-only root would let it be made afterwards.
    explicit CStuckEntry(const QString& root) : m_root(root), m_file(root + "/inner/kept.jpg") {
        WriteFile(m_file, "k");
        // Permission bits do not stop root, so it needs the immutable flag instead. If chattr
        // cannot run or the file system lacks the flag, the result is not 0, m_ok stays false and
        // the test is skipped.
        if (geteuid() == 0) {
            m_immutable = QProcess::execute("chattr", {"+i", m_file}) == 0;
            m_ok = m_immutable;
        } else {
            m_ok = QFile::setPermissions(root, QFile::ReadOwner | QFile::ExeOwner);
        }
    }
    // Undoes the lock even when the test fails halfway; otherwise the tree could not be removed
    // later.
    ~CStuckEntry() {
        if (m_immutable) QProcess::execute("chattr", {"-i", m_file});
        QFile::setPermissions(m_root, kAllOwner);
    }
    // A copy's destructor would lift the lock while the original still relies on it.
    CStuckEntry(const CStuckEntry&) = delete;
    CStuckEntry& operator=(const CStuckEntry&) = delete;
    bool Ok() const { return m_ok; }
    // Tells the two ways apart, but means something only when Ok() is true: a chattr that failed
    // gives true here as well.
    bool RootLocked() const { return !m_immutable; }
    // What must stay and be named.
    QString Stuck() const { return m_immutable ? m_file : m_root + "/inner"; }

  private:
    QString m_root;
    QString m_file;
    bool m_immutable = false;
    bool m_ok = false;
};

TEST(FolderClearingTest, ReportsWhatStaysAndRemovesTheRest) {
    const QString root = MakeTempFolder("clear-stuck");
    WriteFile(root + "/inner/other.jpg", "o");
    WriteFile(root + "/inner/deeper/more.jpg", "m");
    WriteFile(root + "/free.jpg", "f");
    // Has to come after the files above, because it may take the write right from the root. It
    // lives to the end of the test, so the lock is still on while Clear() runs and the checks are
    // made.
    const CStuckEntry stuck(root);
    if (!stuck.Ok()) GTEST_SKIP() << "no way to make an entry unremovable here";

    CFolder folder;
    folder.SetPath(root);
    EXPECT_FALSE(folder.Clear());
    // A clearing that started and could not finish is no refusal, though Clear() returns false for
    // both.
    EXPECT_FALSE(folder.WasRefused());
    const QString lines = folder.GetProblems().join("\n");
    EXPECT_TRUE(lines.contains(stuck.Stuck())) << lines.toStdString();
    EXPECT_TRUE(QFileInfo::exists(stuck.Stuck()));
    // Everything else below went.
    EXPECT_FALSE(QFileInfo::exists(root + "/inner/other.jpg"));
    EXPECT_FALSE(QFileInfo::exists(root + "/inner/deeper"));
    // free.jpg lies directly in the root, so it stays when the root is read-only and goes when the
    // obstacle is an immutable file further down.
    EXPECT_EQ(QFileInfo::exists(root + "/free.jpg"), stuck.RootLocked());
}

// The target-folder check: its questions in order, the answers scripted.
TEST(FolderClearingTest, TargetFolderCheckAsksAndActsInOrder) {
    const QString ask1 = LoadString(Str::AskClearTargetFolder);
    const QString base = MakeTempFolder("check");
    const QString ask2 = LoadString(Str::AskClearTargetFolderSure);
    const QString create = LoadString(Str::AskCreateTargetFolder);
    const QString invalid = LoadString(Str::MsgValidFolderName);
    enum Folder { kWithEntries, kEmpty, kMissing, kInvalid };
    // Cancel gives false at either question; No goes on with the entries kept; the entries go only
    // after two Yes. For a missing folder No gives false, as there is nothing to export into.
    const struct {
        const char* name;
        Folder folder;
        bool offerClearing;
        std::vector<int> answers;
        bool expected;
        QStringList boxes;  // texts; "%1" filled with the folder
        bool entriesLeft;
    } cases[] = {
        {"entries, Cancel", kWithEntries, true, {IDCANCEL}, false, {ask1}, true},
        {"entries, No", kWithEntries, true, {IDNO}, true, {ask1}, true},
        {"entries, Yes then Cancel", kWithEntries, true, {IDYES, IDCANCEL}, false, {ask1, ask2}, true},
        {"entries, Yes then No", kWithEntries, true, {IDYES, IDNO}, true, {ask1, ask2}, true},
        {"entries, Yes then Yes", kWithEntries, true, {IDYES, IDYES}, true, {ask1, ask2}, false},
        {"entries, no clearing offered", kWithEntries, false, {}, true, {}, true},
        {"empty", kEmpty, true, {}, true, {}, false},
        {"missing, No", kMissing, true, {IDNO}, false, {create}, false},
        {"missing, Yes", kMissing, true, {IDYES}, true, {create}, false},
        {"invalid", kInvalid, true, {}, false, {invalid}, false},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = QStringLiteral("%1/case%2").arg(base).arg(++n);
        // Typed with a trailing separator, while the boxes are expected to name the folder without
        // it.
        QString typed = folder + "/";
        if (c.folder == kWithEntries) WriteFile(folder + "/sub/old.jpg", "old");
        if (c.folder == kEmpty) QDir().mkpath(folder);
        // Two levels are missing, so one Yes has to make both.
        if (c.folder == kMissing) typed = folder + "/new/level";
        if (c.folder == kInvalid) typed = "relative/folder";
        // Made anew for each case, so that neither unused answers nor boxes already shown carry
        // over to the next.
        test::CScriptedServices services;
        for (const int answer : c.answers) services.messageBoxes.Answer(answer);
        EXPECT_EQ(CheckTargetFolder(nullptr, typed, c.offerClearing), c.expected);
        QStringList expectedBoxes;
        // Fills in the folder only where the text has a placeholder; arg() on a text without one
        // makes Qt print a warning.
        for (const QString& box : c.boxes) expectedBoxes << (box.contains("%1") ? box.arg(folder) : box);
        EXPECT_EQ(services.messageBoxes.Texts(), expectedBoxes);
        if (c.folder == kWithEntries) {
            EXPECT_EQ(QFile::exists(folder + "/sub/old.jpg"), c.entriesLeft);
        }
        if (c.folder == kWithEntries || c.folder == kEmpty) {
            // The clearing empties the folder but keeps it, as the export is about to write there.
            EXPECT_TRUE(QFileInfo(folder).isDir());
        }
        if (c.folder == kMissing) {
            EXPECT_EQ(QFileInfo(typed).isDir(), c.expected);
        }
        // The clearing questions default to No.
        for (const auto& shown : services.messageBoxes.ShownBoxes()) {
            // The second question is known by its first 20 characters, because its shown text may
            // have the folder filled in and then no longer equals the loaded string.
            if (shown.text == ask1 || shown.text.startsWith(ask2.left(20))) {
                EXPECT_EQ(shown.type & MB_DEFBUTTON2, static_cast<unsigned>(MB_DEFBUTTON2));
            }
        }
    }
}

}  // namespace
}  // namespace zv
