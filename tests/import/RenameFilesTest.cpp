/*
 * Checks renaming the images of a folder at three levels: the run itself, the dialog that asks for
 * its settings, and the command that opens the dialog. Most test files hold their own old name as
 * content, so a listing of name=content shows where each file went. The run sorts the images,
 * numbers them in turn and returns the failures and the next number, which the dialog puts back
 * into its field and saves. A run changes the folder it works on, so the table cases that rename
 * get a fresh one each.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <optional>
#include <vector>

#include "ArchiveTest.h"
#include "CAppData.h"
#include "CDiaRenameFile.h"
#include "COpRenameFiles.h"
#include "COptionBildNr.h"
#include "COptionRenameFile.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "CommandList.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaFileRenameMsg.h"
#include "DlgCDiaRenameFile.h"
#include "ImportCommands.h"
#include "MetaFileBuilder.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "StringIds.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

// A file of a case: its name, its content (its name when empty) and its last change, in days after
// 1 January 2020 (0: all alike).
struct TestFile {
    // Not explicit, so a case can list its files as {"b.jpg"} or {"c.jpg", 5}.
    TestFile(const char* fileName, int changed = 0, QByteArray bytes = {})
        : name(QString::fromUtf8(fileName)), day(changed), content(std::move(bytes)) {}
    QString name;
    int day;
    QByteArray content;
};

void SetModified(const QString& path, const QDateTime& time) {
    QFile file(path);
    // The time can be set only on an open file. ReadWrite keeps the content; WriteOnly alone would
    // truncate it.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QDateTime Day(int day) {
    // Fixed days rather than the clock make the order by last change the same on each run;
    // negative values lie before 2020, as -3 for 29 December 2019.
    return QDateTime(QDate(2020, 1, 1), QTime(12, 0)).addDays(day);
}

// Writes the files into a fresh folder; its path.
QString Folder(const QString& name, const std::vector<TestFile>& files) {
    const QString folder = MakeTempFolder(name);
    for (const TestFile& file : files) {
        const QString path = folder + QLatin1Char('/') + file.name;
        WriteFile(path, file.content.isEmpty() ? file.name.toUtf8() : file.content);
        // Has to follow the write, which sets the last change to now.
        SetModified(path, Day(file.day));
    }
    return folder;
}

// The folder's files as "name=content", by name.
QStringList Contents(const QString& folder) {
    QStringList entries;
    const QDir dir(folder);
    // Folders are left out, and capital letters come first: Xa.jpg is listed before b.txt. The
    // expected lists keep to this order.
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        entries << name + QLatin1Char('=') + QString::fromUtf8(ReadFile(dir.filePath(name)));
    return entries;
}

TEST(RenameFiles, RunsRenameByNumberOrPrefixInTheChosenOrder) {
    // In after, each entry reads new name=old name. The failures column holds the names that could
    // not be changed, each closed by CRLF, and next is the number a following run would begin
    // with.
    const struct {
        const char* what;
        std::vector<TestFile> files;
        QString prefix;
        bool useNumber;
        int first;
        int sortOrder;
        int padding;  // length with zero padding, 0 without
        QStringList after;
        QString failures;
        int next;
    } cases[] = {
        {"only image files, by name",
         {{"b.jpg"}, {"A.jpg"}, {"c.txt"}},
         "Urlaub_",
         true,
         7,
         COpRenameFiles::kByName,
         0,
         {"Urlaub_7.jpg=A.jpg", "Urlaub_8.jpg=b.jpg", "c.txt=c.txt"},
         "",
         9},
        {"names by code: upper case first, IMG_10 before IMG_9",
         {{"IMG_9.JPG"}, {"a.jpg"}, {"IMG_10.JPG"}, {"B.tif"}},
         "P",
         true,
         1,
         COpRenameFiles::kByName,
         0,
         {"P1.tif=B.tif", "P2.JPG=IMG_10.JPG", "P3.JPG=IMG_9.JPG", "P4.jpg=a.jpg"},
         "",
         5},
        {"zero padding to the picture-number length",
         {{"a.jpg"}},
         "X",
         true,
         7,
         COpRenameFiles::kByName,
         5,
         {"X00007.jpg=a.jpg"},
         "",
         8},
        {"a number longer than the padding stays whole",
         {{"a.jpg"}},
         "",
         true,
         123456,
         COpRenameFiles::kByName,
         5,
         {"123456.jpg=a.jpg"},
         "",
         123457},
        {"prefix before the old name, next number unchanged",
         {{"a.jpg"}, {"b.txt"}},
         "X",
         false,
         3,
         COpRenameFiles::kByName,
         0,
         {"Xa.jpg=a.jpg", "b.txt=b.txt"},
         "",
         3},
        {"neither number nor prefix: nothing to do",
         {{"a.jpg"}},
         "",
         false,
         4,
         COpRenameFiles::kByName,
         0,
         {"a.jpg=a.jpg"},
         "",
         4},
        {"by last change, equal times by name",
         {{"c.jpg", 5}, {"a.jpg", 5}, {"b.jpg", 1}, {"z.jpg", -3}},
         "T",
         true,
         1,
         COpRenameFiles::kByModified,
         0,
         {"T1.jpg=z.jpg", "T2.jpg=b.jpg", "T3.jpg=a.jpg", "T4.jpg=c.jpg"},
         "",
         5},
        {"a second run: taken names are listed, their numbers used up",
         {{"C.jpg"}, {"P7.jpg"}, {"P8.jpg"}},
         "P",
         true,
         7,
         COpRenameFiles::kByName,
         0,
         {"C.jpg=C.jpg", "P7.jpg=P7.jpg", "P9.jpg=P8.jpg"},
         "C.jpg\r\nP7.jpg\r\n",
         10},
        {"a file of the new name renamed later is not overwritten",
         {{"a.jpg", 1}, {"P1.jpg", 2}},
         "P",
         true,
         1,
         COpRenameFiles::kByModified,
         0,
         {"P2.jpg=P1.jpg", "a.jpg=a.jpg"},
         "a.jpg\r\n",
         3},
        {"sidecars follow their image and use no number",
         {{"IMG_1.CR2"}, {"IMG_1.xmp"}, {"IMG_2.JPG"}, {"IMG_2.JPG.xmp"}, {"lone.xmp"}},
         "P",
         true,
         1,
         COpRenameFiles::kByName,
         0,
         {"P1.CR2=IMG_1.CR2", "P1.xmp=IMG_1.xmp", "P2.JPG=IMG_2.JPG", "P2.JPG.xmp=IMG_2.JPG.xmp",
          "lone.xmp=lone.xmp"},
         "",
         3},
    };
    // Two sidecar forms follow an image: IMG_1.xmp, named after its stem, and IMG_2.JPG.xmp, after
    // its whole name. lone.xmp has no image and keeps its name.
    int index = 0;
    // The second run from 7, step by step: C.jpg wants P7.jpg, which exists, and fails; P7.jpg
    // wants P8.jpg and fails too; P8.jpg becomes P9.jpg, so the next number is 10. A name counts
    // as taken even when its owner is renamed later in the same run, as a.jpg finds with P1.jpg.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = Folder(QStringLiteral("rename%1").arg(index++), c.files);
        COpRenameFiles run(folder);
        run.SetPrefix(c.prefix);
        run.SetUseNumber(c.useNumber);
        run.SetFirstNumber(c.first);
        run.SetSortOrder(c.sortOrder);
        // One column serves both arguments: 0 turns padding off, 5 makes 7 into 00007 and leaves
        // 123456 whole.
        run.SetPadding(c.padding > 0, c.padding);
        const COpRenameFiles::CResult result = run.Run();
        EXPECT_EQ(Contents(folder), c.after);
        EXPECT_EQ(result.failures, c.failures);
        EXPECT_EQ(result.nextNumber, c.next);
    }
}

TEST(RenameFiles, FolderOfTheNewNameIsKeptAndSubFoldersAreNotVisited) {
    const QString folder = Folder(QStringLiteral("renameDirs"), {{"a.jpg"}});
    // P1.jpg is a folder here, on the very name a.jpg would get. Neither first number nor
    // numbering is set, so the test rests on the defaults, numbering from 1.
    WriteFile(folder + QStringLiteral("/P1.jpg/inside.jpg"), "kept");
    COpRenameFiles run(folder);
    run.SetPrefix(QStringLiteral("P"));
    run.SetSortOrder(COpRenameFiles::kByName);
    const COpRenameFiles::CResult result = run.Run();
    EXPECT_EQ(result.failures, QStringLiteral("a.jpg\r\n"));
    EXPECT_EQ(Contents(folder), QStringList{"a.jpg=a.jpg"});
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/P1.jpg/inside.jpg")), QByteArray("kept"));

    // The rename itself refuses an existing file.
    WriteFile(folder + QStringLiteral("/b.jpg"), "b");
    // A plain POSIX rename replaces an existing target without a word, so the bytes of b.jpg are
    // checked as well as the refusal.
    EXPECT_FALSE(COpRenameFiles::RenameNoReplace(folder + QStringLiteral("/a.jpg"),
                                                 folder + QStringLiteral("/b.jpg")));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/b.jpg")), QByteArray("b"));
    EXPECT_TRUE(COpRenameFiles::RenameNoReplace(folder + QStringLiteral("/a.jpg"),
                                                folder + QStringLiteral("/c.jpg")));
    EXPECT_EQ(ReadFile(folder + QStringLiteral("/c.jpg")), QByteArray("a.jpg"));
}

TEST(RenameFiles, SortsByCaptureTimeAndKeepsTheLastChangeWithoutAValidOne) {
    // Equal input must give equal bytes, since the checks build the pictures again to compare
    // them.
    const auto camera = [](const char* taken) {
        CameraMeta meta;
        meta.dateTimeOriginal = taken;
        return BuildCameraJpeg(meta, TestPixels(8, 8));
    };
    // Taken order b, a; c's capture time is no date, d has no EXIF: both sort by their last change.
    const QString folder =
        Folder(QStringLiteral("renameTaken"), {{"a.jpg", -365 * 20, camera("2017:10:27 10:19:54")},
                                               {"b.jpg", 400, camera("2016:01:01 00:00:00")},
                                               {"c.jpg", -365 * 19, camera("2017:13:01 00:00:00")},
                                               {"d.jpg", 500, QByteArray("not a picture")}});
    // The sort keys are 2001 for c from its last change, 2016 for b and 2017 for a from the
    // camera, and 2021 for d from its last change. By last change alone a, from 2000, would come
    // first, so T1 for c shows that a valid capture time wins.
    COpRenameFiles run(folder);
    run.SetPrefix(QStringLiteral("T"));
    run.SetSortOrder(COpRenameFiles::kByTaken);
    const COpRenameFiles::CResult result = run.Run();
    EXPECT_TRUE(result.failures.isEmpty()) << result.failures.toStdString();
    EXPECT_EQ(result.nextNumber, 5);
    const QDir dir(folder);
    const auto sameBytes = [&](const QString& name, const QByteArray& bytes) {
        return ReadFile(dir.filePath(name)) == bytes;
    };
    EXPECT_TRUE(sameBytes(QStringLiteral("T1.jpg"), camera("2017:13:01 00:00:00")));
    EXPECT_TRUE(sameBytes(QStringLiteral("T2.jpg"), camera("2016:01:01 00:00:00")));
    EXPECT_TRUE(sameBytes(QStringLiteral("T3.jpg"), camera("2017:10:27 10:19:54")));
    EXPECT_TRUE(sameBytes(QStringLiteral("T4.jpg"), QByteArray("not a picture")));
}

TEST(RenameFiles, ReadsInputsStrictly) {
    // 10000000 is the highest number accepted. Spaces around it are ignored, but a stray letter
    // spoils the whole text: 12abc is refused, not read as 12. An empty text gives no number, not
    // 0.
    const struct {
        const char* text;
        std::optional<int> number;
    } numbers[] = {{"0", 0},
                   {" 7 ", 7},
                   {"10000000", 10000000},
                   {"10000001", std::nullopt},
                   {"-1", std::nullopt},
                   {"abc", std::nullopt},
                   {"12abc", std::nullopt},
                   {"", std::nullopt}};
    for (const auto& c : numbers)
        EXPECT_EQ(COpRenameFiles::ParseFirstNumber(QString::fromUtf8(c.text)), c.number) << c.text;

    // A single dot is fine, two in a row are not, even inside a name. Slash, backslash and tab are
    // refused as well; an empty prefix is allowed, because numbering alone can name the files.
    const struct {
        const char* prefix;
        bool allowed;
    } prefixes[] = {{"Urlaub_", true}, {"", true},    {"a.b", true},   {"a/b", false},
                    {"a\\b", false},   {"..", false}, {"x..y", false}, {"a\tb", false}};
    for (const auto& c : prefixes)
        EXPECT_EQ(COpRenameFiles::IsPrefixAllowed(QString::fromUtf8(c.prefix)), c.allowed) << c.prefix;

    // The capture time carries no zone and is taken as local time, in seconds since 1970, which
    // makes it comparable with a file's last change.
    EXPECT_EQ(COpRenameFiles::ParseCaptureTime(QStringLiteral("2017:10:27 10:19:54")),
              QDateTime(QDate(2017, 10, 27), QTime(10, 19, 54)).toSecsSinceEpoch());
    // The right form isn't enough: 30 February, hour 24 and minute 60 are refused too. So is 1899,
    // a real date but before the years accepted. EXIF leaves blanks between the colons where the
    // time is unknown.
    for (const char* invalid : {"2017:13:01 00:00:00", "0000:00:00 00:00:00", "    :  :     :  :  ",
                                "2017:02:30 10:00:00", "2017:10:27 24:00:00", "2017:10:27 10:60:00",
                                "1899:12:31 23:59:59", "2017:10:27", "2017:1a:27 10:19:54"})
        EXPECT_FALSE(COpRenameFiles::ParseCaptureTime(QString::fromUtf8(invalid))) << invalid;
}

// Runs the dialog with prepared options and keeps the message boxes it shows. Options and settings
// store live for the whole test, the dialog only for one Run.
class RenameFileDialog : public ::testing::Test {
  protected:
    void SetUp() override {
        m_appData.GetOptionBildNr().SetNull(0);
        m_option.SetUseNumber(1);
        m_option.SetSortOrder(COptionRenameFile::kSortByName);
    }

    // Runs the dialog on the settings; script fills it and presses buttons.
    void Run(const std::function<void(CDialogBase&)>& script) {
        CDiaRenameFile dialog(m_appData.GetSettingsStore());
        dialog.SetOptionBildNr(&m_appData.GetOptionBildNr());
        dialog.SetOptionRenameFile(&m_option);
        RunModal(dialog, [&](CDialogBase& d) {
            script(d);
            // Closes the modal dialog, which would otherwise keep RunModal waiting. Scripts
            // therefore leave it open, and check its fields and focus while it still exists.
            Click(d, IDCANCEL);
        });
    }

    CAppData m_appData;
    CScriptedServices m_services;
    // Separate from the options inside m_appData, which the command test uses.
    COptionRenameFile m_option;
};

TEST_F(RenameFileDialog, RefusesBadInputWithItsMessageAndRenamesNothing) {
    const QString folder = Folder(QStringLiteral("renameDialogRefusals"), {{"a.jpg"}});
    // Each case has one wrong input and correct others, so the message can only come from that
    // check.
    const struct {
        const char* what;
        QString folder;
        QString prefix;
        QString first;
        int message;
        int focus;
    } cases[] = {
        {"no folder", "", "P", "1", Str::MsgPathMissing, DlgCDiaRenameFile::Folder},
        {"relative folder", "pictures", "P", "1", Str::MsgNoDrive, DlgCDiaRenameFile::Folder},
        {"missing folder", folder + "/gone", "P", "1", Str::MsgFolderMissing, DlgCDiaRenameFile::Folder},
        {"slash in the prefix", folder, "../P", "1", Str::MsgInvalidFolder, DlgCDiaRenameFile::Prefix},
        {"dots in the prefix", folder, "..", "1", Str::MsgInvalidFolder, DlgCDiaRenameFile::Prefix},
        {"number too high", folder, "P", "10000001", Str::MsgRenameFirstNumberRange,
         DlgCDiaRenameFile::FirstNumber},
        {"negative number", folder, "P", "-1", Str::MsgRenameFirstNumberRange,
         DlgCDiaRenameFile::FirstNumber},
        {"letters", folder, "P", "abc", Str::MsgRenameFirstNumberRange, DlgCDiaRenameFile::FirstNumber},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The recorder outlives the case; without this the second case would see two boxes.
        m_services.messageBoxes.Clear();
        Run([&](CDialogBase& d) {
            d.SetDlgItemText(DlgCDiaRenameFile::Folder, c.folder);
            d.SetDlgItemText(DlgCDiaRenameFile::Prefix, c.prefix);
            d.SetDlgItemText(DlgCDiaRenameFile::FirstNumber, c.first);
            Click(d, DlgCDiaRenameFile::Rename);
            EXPECT_EQ(d.focusWidget(), d.GetDlgItem(c.focus));
        });
        ASSERT_EQ(m_services.messageBoxes.ShownBoxes().size(), 1u);
        EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].text, LoadString(c.message));
        // Only the number's box names itself "Information".
        EXPECT_EQ(m_services.messageBoxes.ShownBoxes()[0].caption.isEmpty(),
                  c.message != Str::MsgRenameFirstNumberRange);
        EXPECT_EQ(Contents(folder), QStringList{"a.jpg=a.jpg"});
    }
}

TEST_F(RenameFileDialog, RunsTwiceSavesItsSettingsAndListsFailures) {
    const QString folder = Folder(QStringLiteral("renameDialogRuns"), {{"b.jpg"}, {"A.jpg"}, {"c.txt"}});
    m_option.SetPath(folder);
    m_option.SetName(QStringLiteral("Urlaub_"));
    m_option.SetBildNrNext(7);
    QString failures;
    Run([&](CDialogBase& d) {
        ExpectControlsInside(d);
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Dateien umbenennen"));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaRenameFile::FirstNumber), QStringLiteral("7"));
        // From 7, A.jpg becomes Urlaub_7.jpg and b.jpg Urlaub_8.jpg; c.txt is no image and uses no
        // number, which leaves 9 in the field.
        Click(d, DlgCDiaRenameFile::Rename);
        EXPECT_EQ(m_services.messageBoxes.Texts(), QStringList{LoadString(Str::MsgRenameDone)});
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaRenameFile::FirstNumber), QStringLiteral("9"));
        // Again from 8: Urlaub_7 would take the name of Urlaub_8, which stays; its number is used up.
        d.SetDlgItemText(DlgCDiaRenameFile::FirstNumber, QStringLiteral("8"));
        // Has to be set before the click, which opens the list as a modal dialog and returns only
        // after it is closed.
        WhenModal([&](CDialogBase& list) {
            ExpectControlsInside(list);
            EXPECT_EQ(list.objectName(), QStringLiteral("CDiaFileRenameMsg"));
            EXPECT_EQ(list.windowTitle(), QStringLiteral("Dateien umbenennen"));
            failures = list.Item<QPlainTextEdit>(DlgCDiaFileRenameMsg::Failures)->toPlainText();
            Click(list, IDCANCEL);
        });
        Click(d, DlgCDiaRenameFile::Rename);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaRenameFile::FirstNumber), QStringLiteral("10"));
        // Without numbering the number and sort controls rest.
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaRenameFile::SortByTaken)->isEnabled());
        // Order matters only when numbers are given out, so the sort controls go with them. The
        // prefix works without numbers and stays enabled.
        d.Item<QCheckBox>(DlgCDiaRenameFile::UseNumber)->setChecked(false);
        for (const int id : {DlgCDiaRenameFile::FirstNumber, DlgCDiaRenameFile::FirstNumberLabel,
                             DlgCDiaRenameFile::SortLabel, DlgCDiaRenameFile::SortByName,
                             DlgCDiaRenameFile::SortByModified, DlgCDiaRenameFile::SortByTaken})
            EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << id;
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaRenameFile::Prefix)->isEnabled());
    });
    EXPECT_EQ(Contents(folder), (QStringList{"Urlaub_7.jpg=A.jpg", "Urlaub_9.jpg=b.jpg", "c.txt=c.txt"}));
    // The edit field returns plain LF, though the run ends its lines with CRLF.
    EXPECT_EQ(failures, QStringLiteral("Urlaub_7.jpg\n"));
    // Loaded into a fresh object, so the values must have reached the settings store and not just
    // m_option.
    COptionRenameFile saved;
    saved.Load(m_appData.GetSettingsStore());
    EXPECT_EQ(saved.GetBildNrNext(), 10);
    EXPECT_EQ(saved.GetPath(), folder);
    EXPECT_EQ(saved.GetName(), QStringLiteral("Urlaub_"));
    EXPECT_EQ(saved.GetSortOrder(), COptionRenameFile::kSortByName);
    // Still 1 although the box was cleared afterwards: Rename stores the settings, leaving with
    // Cancel does not.
    EXPECT_EQ(saved.GetUseNumber(), 1);
}

TEST_F(RenameFileDialog, CommandOpensTheToolOnTheApplicationsSettings) {
    CCommandList registry;
    RegisterImportCommands(registry, m_appData);
    ASSERT_TRUE(registry.IsCommandEnabled(Cmd::RenameFiles));
    // Set after the command is registered, so 42 shows only if the options are read when it runs,
    // not copied beforehand.
    m_appData.GetOptionRenameFile().SetBildNrNext(42);
    CRecordingHub hub;
    QString shown;
    // Prepared first, since RunCommand stays inside the modal dialog until Cancel.
    WhenModal([&](CDialogBase& d) {
        shown = d.GetDlgItemText(DlgCDiaRenameFile::FirstNumber);
        QTest::keyClick(d.GetDlgItem(DlgCDiaRenameFile::Prefix), Qt::Key_F1);
        Click(d, IDCANCEL);
    });
    registry.RunCommand(Cmd::RenameFiles);
    EXPECT_EQ(shown, QStringLiteral("42"));
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{58});
}

}  // namespace
}  // namespace zv::test
