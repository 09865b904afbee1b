/*
 * Exports a small archive over the LAN, sometimes by COpExportLanViewer alone and sometimes by
 * pressing buttons in the dialog CDiaExportLanViewer, and checks the share, the message boxes and
 * the saved settings. The fixture makes fresh share, thumbnail and program folders for a test; a
 * test that exports then fills the archive, sets up the run and reads "bildcd.dat" back with the
 * viewer's own reader. Dialog tests pass a script that works while the modal dialog is open and
 * has to end it, and they look at the recorded boxes afterwards. The share is the common ground:
 * what a test puts there beforehand decides which step of the export succeeds.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QTest>
#include <array>
#include <cerrno>
#include <functional>

#include "ArchiveTest.h"
#include "CDiaExportLanViewer.h"
#include "COpExportCdRom.h"
#include "COpExportLanViewer.h"
#include "CStringTable.h"
#include "CViewerData.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaExportLanViewer.h"
#include "RecordingHub.h"
#include "StringIds.h"
#include "SystemReason.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "ViewerDataFormat.h"
#include "WinTypes.h"

namespace zv {
namespace {

namespace D = DlgCDiaExportLanViewer;
using Pairs = std::array<COpExportLanViewer::PrefixPair, 3>;

// An archive with pictures on two media of a Linux machine (the second in capitals), on a medium and with
// a full path of a restored Windows archive, and a picture stored with its full path below the first
// medium's folder; a program folder with the viewer's bundle; an empty share.
class LanExportTest : public test::ArchiveTest {
  protected:
    LanExportTest() : ArchiveTest(QStringLiteral("lanexport.db")) {}

    void SetUp() override {
        ArchiveTest::SetUp();
        // Empties the table so that the numbers 1 to 3 inserted by FillArchive cannot meet
        // existing rows and MediumPaths lists just those three.
        Exec("DELETE FROM Tbl_Medium");
        m_share = test::MakeTempFolder(QStringLiteral("share"));
        m_thumbs = test::MakeTempFolder(QStringLiteral("thumbs"));
        m_program = test::MakeTempFolder(QStringLiteral("program"));
        // The bundle is the folder "ZvView", and the program in it has the same name. The export
        // copies the folder's contents, so "ZvView" in the share is a file, not a folder.
        test::WriteFile(m_program + "/ZvView/ZvView", "viewer program");
        test::WriteFile(m_program + "/ZvView/help/index.html", "<html></html>");
    }

    // The two arguments are the paths of media 1 and 2; medium 3 is always the Windows one.
    // Picture 5 is built from the first path, so with "/srv/a" its file is "/srv/a/lose/e.jpg" and
    // a pair that changes medium 1 changes it too.
    void FillArchive(const QString& first, const QString& second) {
        Exec(
            "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'eins', ?), (2, 'zwei', ?), "
            "(3, 'Windows', 'D:\\FOTOS\\Reisen')",
            {first, second});
        // Turn and flip differ from picture to picture (1/0, 0/1, 3/1), so exchanging the two
        // values or dropping one shows up in the lines of PictureFiles.
        AddPicture(1, 1, "2019/a.jpg", 1, 0);
        AddPicture(2, 2, "b.jpg", 0, 1);
        AddPicture(3, 3, "Rom\\c.jpg", 3, 1);
        // Medium 0 means that no medium applies: the file is a full path, and the pairs have to
        // work on the picture itself.
        AddPicture(4, 0, "D:\\FOTOS\\alt\\d.jpg", 0, 0);
        AddPicture(5, 0, first + "/lose/e.jpg", 0, 0);
    }
    void AddPicture(int nr, int medium, const QString& file, int rotate, int flip) {
        Exec(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict, BI_DigiRotate, "
            "BI_DigiFlip) VALUES (?, ?, ?, ?, ?, ?)",
            {nr, QStringLiteral("L-%1").arg(nr), medium, file, rotate, flip});
    }
    // These must be the record numbers that FillArchive inserts, in the order in which
    // PictureFiles is expected to list them.
    static std::vector<qint32> Rows() { return {1, 2, 3, 4, 5}; }

    // Gives the run a complete set of inputs. Tests that need a different folder call that setter
    // again afterwards, so this has to come first or it would put the fixture's folder back.
    void SetUpRun(COpExportLanViewer& run, const Pairs& pairs) const {
        run.SetPictureList(Rows());
        run.SetDataFolder(m_share);
        run.SetThumbFolder(m_thumbs);
        run.SetPrefixPairs(pairs);
        run.SetViewerFolder(m_program + "/ZvView");
    }
    // Goes through the viewer's reader instead of comparing bytes, so a test also fails when the
    // written file cannot be read. The result is kZvOk on success, and data is worth checking only
    // then.
    int ReadBack(CViewerData& data) const { return ReadViewerData(m_share + "/bildcd.dat", data); }

    // Runs the dialog on the fixture's rows; the script drives it and ends it.
    int RunDialog(const std::function<void(CDialogBase&)>& script) {
        CDiaExportLanViewer dialog(appData);
        dialog.SetPictureList(Rows());
        dialog.SetContentFolder(0);
        // The dialog gets the folder that contains "ZvView", while SetUpRun hands the operation
        // the bundle folder itself.
        dialog.SetProgramFolder(m_program);
        // The dialog receives a pointer to appData's own option, so a test that wants another
        // archive thumbnail folder sets it there before calling RunDialog.
        dialog.SetOptionThumb(&appData.GetOptionThumb());
        return test::RunModal(dialog, script);
    }
    CSettingsStore& Store() { return appData.GetSettingsStore(); }
    QString Saved(const char* key) { return Store().GetString("Export", QString::fromLatin1(key)); }

    QString m_share;
    QString m_thumbs;
    QString m_program;
};

// Turns each picture into one line of number, medium, turn, flip and file, such as "3 m3 r3 f1
// Rom\c.jpg", in list order, so a single comparison covers them all. The file is filled in last
// because a later arg() would also replace a "%1" that a file name brings along. The cast needs a
// list that holds only CDataBild nodes.
QStringList PictureFiles(const CViewerData& data) {
    QStringList rows;
    for (T_ONode* node = data.pictures.GetHead(); node; node = node->GetNext()) {
        const auto* p = static_cast<const CDataBild*>(node);
        rows << QStringLiteral("%1 m%2 r%3 f%4 %5")
                    .arg(p->GetNr())
                    .arg(p->GetMedium())
                    .arg(p->GetRotate())
                    .arg(p->GetFlip())
                    .arg(p->GetPictureFile());
    }
    return rows;
}

// Gives one line per medium, such as "1 /srv/fotos/Archiv", in list order. The path is the last
// argument for the same reason as in PictureFiles, and the cast needs CDataMedium nodes.
QStringList MediumPaths(const CViewerData& data) {
    QStringList rows;
    for (T_ONode* node = data.media.GetHead(); node; node = node->GetNext()) {
        const auto* m = static_cast<const CDataMedium*>(node);
        rows << QStringLiteral("%1 %2").arg(m->GetNr()).arg(m->GetPath());
    }
    return rows;
}

// The control must exist in the dialog, since the pointer is used without a check.
bool Enabled(CDialogBase& d, int id) {
    return d.GetDlgItem(id)->isEnabled();
}

// Runs one export per set of pairs into the same share, each replacing the data file of the case
// before. The pairs change the start of a medium's path and of a picture's full path; a file
// stored relative to a medium stays as it is.
TEST_F(LanExportTest, PairsRewriteMediumAndPicturePathsKeepingTheirCase) {
    // The two paths begin with the same folders in different case, so a comparison that ignored
    // case would rewrite both media and fail the cases with one pair.
    FillArchive("/srv/fotos/Archiv", "/SRV/FOTOS/Scans");
    // Picture 3 is relative to medium 3, so no pair reaches it, even where that medium's path
    // changes.
    const QString stored3 = "3 m3 r3 f1 Rom\\c.jpg";
    // Picture 4 keeps this line except in the case whose pair begins with the Windows drive.
    const QString stored4 = "4 m0 r0 f0 D:\\FOTOS\\alt\\d.jpg";
    // In the chained case "/srv/fotos/Archiv" first becomes "/net/fotos/Archiv" and then
    // "//nas/fotos/Archiv", so the order of the pairs matters; the third pair has an empty old
    // prefix and does nothing. "/fotos" alone changes nothing, because it stands inside the path
    // and not at its start. For the Windows drive only the matched start is replaced:
    // "D:\FOTOS\Reisen" becomes "/mnt/fotos\Reisen" and keeps its other backslash.
    const struct {
        const char* name;
        Pairs pairs;
        QStringList media;  // media 1, 2 and 3
        // Only pictures 4 and 5 carry full paths, so they alone need an expected value per case.
        QString picture4;
        QString picture5;
    } cases[] = {
        {"no pairs",
         {},
         {"1 /srv/fotos/Archiv", "2 /SRV/FOTOS/Scans", "3 D:\\FOTOS\\Reisen"},
         stored4,
         "5 m0 r0 f0 /srv/fotos/Archiv/lose/e.jpg"},
        {"a lower-case pair meets only the lower-case path, trimmed",
         {{{" /srv/fotos ", " /mnt/Fotos "}}},
         {"1 /mnt/Fotos/Archiv", "2 /SRV/FOTOS/Scans", "3 D:\\FOTOS\\Reisen"},
         stored4,
         "5 m0 r0 f0 /mnt/Fotos/Archiv/lose/e.jpg"},
        {"an upper-case pair meets only the upper-case path",
         {{{"/SRV/FOTOS", "/mnt/scans"}}},
         {"1 /srv/fotos/Archiv", "2 /mnt/scans/Scans", "3 D:\\FOTOS\\Reisen"},
         stored4,
         "5 m0 r0 f0 /srv/fotos/Archiv/lose/e.jpg"},
        {"chained pairs: the second works on the first's result",
         {{{"/srv", "/net"}, {"/net/fotos", "//nas/fotos"}, {"", "/unused"}}},
         {"1 //nas/fotos/Archiv", "2 /SRV/FOTOS/Scans", "3 D:\\FOTOS\\Reisen"},
         stored4,
         "5 m0 r0 f0 //nas/fotos/Archiv/lose/e.jpg"},
        {"an inner occurrence only changes nothing",
         {{{"/fotos", "/x"}, {"Archiv", "Y"}, {"FOTOS", "Z"}}},
         {"1 /srv/fotos/Archiv", "2 /SRV/FOTOS/Scans", "3 D:\\FOTOS\\Reisen"},
         stored4,
         "5 m0 r0 f0 /srv/fotos/Archiv/lose/e.jpg"},
        {"a Windows drive of a restored archive becomes a mount point",
         {{{"D:\\FOTOS", "/mnt/fotos"}}},
         {"1 /srv/fotos/Archiv", "2 /SRV/FOTOS/Scans", "3 /mnt/fotos\\Reisen"},
         "4 m0 r0 f0 /mnt/fotos\\alt\\d.jpg",
         "5 m0 r0 f0 /srv/fotos/Archiv/lose/e.jpg"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new operation for each case, so no pairs or problems are left over from the one
        // before.
        COpExportLanViewer run;
        SetUpRun(run, c.pairs);
        ASSERT_EQ(run.Run(appData.GetConnectionString()), COpExportCdRom::kDone);
        CViewerData data;
        ASSERT_EQ(ReadBack(data), kZvOk);
        EXPECT_EQ(data.misc.GetMode(), kModeLan);
        // The thumbnail folder arrives in the data file as it was set, whichever pairs are in use.
        EXPECT_EQ(data.misc.GetFolder(), m_thumbs);
        EXPECT_EQ(data.infoText.GetText(), "");
        EXPECT_EQ(MediumPaths(data), c.media);
        // Files below a medium stay relative to it; the stored turn and flip go along.
        EXPECT_EQ(PictureFiles(data), (QStringList{"1 m1 r1 f0 2019/a.jpg", "2 m2 r0 f1 b.jpg", stored3,
                                                   c.picture4, c.picture5}));
    }
}

// Makes four runs: a complete one, one without the bundle, one whose data file cannot be written
// and one without a database. The number of steps reached shows how far a run came: 3, then 2 when
// the data file fails, then 0 when the archive does not open.
TEST_F(LanExportTest, RunStepsThriceAndPutsTheDataFileInPlaceAfterTheViewer) {
    FillArchive("/srv/a", "/srv/b");
    int steps = 0;
    COpExportLanViewer run;
    SetUpRun(run, {});
    run.SetStep([&steps] { ++steps; });
    ASSERT_EQ(run.Run(appData.GetConnectionString()), COpExportCdRom::kDone);
    // The third step is reported only once the data file is in place; the failing run below stops
    // at 2.
    EXPECT_EQ(steps, 3);
    EXPECT_TRUE(run.GetProblems().isEmpty());
    EXPECT_EQ(test::ReadFile(m_share + "/ZvView"), "viewer program");
    EXPECT_EQ(test::ReadFile(m_share + "/help/index.html"), "<html></html>");
    // A LAN export copies no pictures: the viewer opens them where the media and full paths in the
    // data file point.
    EXPECT_FALSE(QFileInfo::exists(m_share + "/pics"));

    // A missing bundle is a line, the data file stands.
    const QString second = test::MakeTempFolder(QStringLiteral("second"));
    COpExportLanViewer without;
    SetUpRun(without, {});
    without.SetDataFolder(second);
    without.SetViewerFolder(m_program + "/fehlt");
    ASSERT_EQ(without.Run(appData.GetConnectionString()), COpExportCdRom::kDone);
    EXPECT_EQ(without.GetProblems(),
              QStringList{LoadString(Str::MsgViewerFolderMissing).arg(m_program + "/fehlt")});
    EXPECT_TRUE(QFileInfo(second + "/bildcd.dat").isFile());

    // A data file that cannot be written: its code; the viewer's files came before it.
    const QString blocked = test::MakeTempFolder(QStringLiteral("blocked"));
    // Writing a file below "bildcd.dat" makes that name a folder that is not empty, so no file can
    // be renamed onto it.
    test::WriteFile(blocked + "/bildcd.dat/inside", "x");
    COpExportLanViewer failing;
    SetUpRun(failing, {});
    failing.SetDataFolder(blocked);
    steps = 0;
    failing.SetStep([&steps] { ++steps; });
    EXPECT_EQ(failing.Run(appData.GetConnectionString()), COpExportCdRom::kNotWritten);
    EXPECT_FALSE(failing.GetErrorText().isEmpty());
    EXPECT_EQ(steps, 2);
    // DataFileKept stands for a data file held back because a viewer file failed. Here the data
    // file itself failed, so it is false although the result is kNotWritten in both situations.
    EXPECT_FALSE(failing.DataFileKept());
    // Hidden entries are included, so a temporary file left behind would show. QDir sorts by name
    // without regard to case by default, which puts "ZvView" last.
    EXPECT_EQ(QDir(blocked).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"bildcd.dat", "help", "ZvView"}));

    // An archive that does not open: a database error before any step, and nothing written.
    const QString untouched = test::MakeTempFolder(QStringLiteral("untouched"));
    COpExportLanViewer closed;
    SetUpRun(closed, {});
    closed.SetDataFolder(untouched);
    steps = 0;
    closed.SetStep([&steps] { ++steps; });
    // Points the fixture's appData at a database that is not there, so runs that need the archive
    // have to come before this line.
    appData.SetDatabasePath(m_path + ".fehlt");
    EXPECT_EQ(closed.Run(appData.GetConnectionString()), COpExportCdRom::kDatabaseError);
    EXPECT_EQ(steps, 0);
    EXPECT_TRUE(QDir(untouched).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

// Seeds the share with an old data file, an old viewer and a file the export does not know. The
// first two must be replaced and the third must survive.
TEST_F(LanExportTest, ExportsIntoAnOlderExportKeepingTheShareOwnFiles) {
    FillArchive("/srv/a", "/srv/b");
    test::WriteFile(m_share + "/bildcd.dat", "alt");
    test::WriteFile(m_share + "/ZvView", "old viewer");
    test::WriteFile(m_share + "/Liesmich.txt", "mine");
    // Has to exist before the dialog runs, so that the help message sent on F1 is recorded.
    test::CRecordingHub hub;
    const int result = RunDialog([&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        // The trailing slash is typed on purpose: the field and the saved setting must both show
        // the folder without it.
        d.SetDlgItemText(D::DataFolder, m_share + "/");
        d.SetDlgItemText(D::ThumbFolder, m_thumbs);
        d.SetDlgItemText(D::Drive1, "/srv/a");
        d.SetDlgItemText(D::NewDrive1, "/mnt/Archiv A");
        d.CheckDlgButton(D::UseKeywordTree, true);
        test::SaveScreenshot(&d, "CDiaExportLanViewer");
        // The export runs within this click, so the checks after it see the finished state while
        // the dialog is still open.
        test::Click(d, D::Export);
        // The dialog stays open with its buttons back.
        for (const int id : {static_cast<int>(D::Export), static_cast<int>(IDCANCEL),
                             static_cast<int>(D::BrowseData), static_cast<int>(D::BrowseThumb)})
            EXPECT_TRUE(Enabled(d, id)) << id;
        EXPECT_EQ(d.GetDlgItemText(D::DataFolder), m_share);
        // Gives the dialog itself the focus, so that F1 does not depend on the field or button
        // used last.
        d.setFocus();
        QTest::keyClick(&d, Qt::Key_F1);
        test::Click(d, IDCANCEL);
    });
    // A successful export does not end the dialog; the script's Cancel does, hence this result.
    EXPECT_EQ(result, IDCANCEL);
    EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgOperationDone)});
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{92});
    CViewerData data;
    ASSERT_EQ(ReadBack(data), kZvOk);
    EXPECT_EQ(data.misc.GetMode(), kModeLan);
    // The old prefix is the medium's whole path here, so the new one replaces it completely. The
    // blank inside "/mnt/Archiv A" stays, as trimming affects only the ends.
    EXPECT_EQ(MediumPaths(data).first(), "1 /mnt/Archiv A");
    EXPECT_EQ(data.pictures.GetCount(), 5);
    EXPECT_EQ(test::ReadFile(m_share + "/ZvView"), "viewer program");
    EXPECT_EQ(test::ReadFile(m_share + "/Liesmich.txt"), "mine");
    EXPECT_FALSE(QFileInfo::exists(m_share + "/pics"));
    EXPECT_EQ(Saved("LanFolderData"), m_share);
    EXPECT_EQ(Saved("Drive1"), "/srv/a");
    EXPECT_EQ(Saved("NewDrive1"), "/mnt/Archiv A");
    EXPECT_EQ(Store().GetInt("Export", "UseKeywordTree", 0), 1);
}

// The viewer's files are copied before the data file is tried, so they are in the share although
// the export fails. The failure is told in a single box, and Export is enabled again for another
// try.
TEST_F(LanExportTest, ADataFileThatCannotBeWrittenGivesTheFailureBox) {
    FillArchive("/srv/a", "/srv/b");
    // A folder where the file should go: the rename over it fails.
    test::WriteFile(m_share + "/bildcd.dat/blocked", "x");
    RunDialog([&](CDialogBase& d) {
        d.SetDlgItemText(D::DataFolder, m_share);
        d.SetDlgItemText(D::ThumbFolder, m_thumbs);
        test::Click(d, D::Export);
        EXPECT_TRUE(Enabled(d, D::Export));
        test::Click(d, IDCANCEL);
    });
    // The file and the system's reason, and that an earlier data file stays.
    EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgDataFileAfterCopiesFailed)
                                           .arg(m_share + "/bildcd.dat", SystemReason(EISDIR))});
    EXPECT_EQ(QDir(m_share).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"bildcd.dat", "help", "ZvView"}));
    EXPECT_TRUE(QFileInfo::exists(m_share + "/bildcd.dat/blocked"));
    // The settings were saved before the file was tried.
    EXPECT_EQ(Saved("LanFolderData"), m_share);
}

// The bundle holds "help/index.html", but the share has a plain file named "help", so one file of
// the bundle cannot be written. The data file is put in place only after a complete copy, so the
// old one stays. The same failure is provoked twice, first by the operation alone and then through
// the dialog.
TEST_F(LanExportTest, AViewerFileNotWrittenKeepsTheEarlierDataFileAndSaysSo) {
    FillArchive("/srv/a", "/srv/b");
    test::WriteFile(m_share + "/bildcd.dat", "alt");
    test::WriteFile(m_share + "/ZvView", "old viewer");
    // A file where the help folder belongs: the help page cannot be written.
    test::WriteFile(m_share + "/help", "kein Ordner");

    COpExportLanViewer run;
    SetUpRun(run, {});
    EXPECT_EQ(run.Run(appData.GetConnectionString()), COpExportCdRom::kNotWritten);
    EXPECT_TRUE(run.DataFileKept());
    // Just one line: "ZvView" was copied, and only the help page failed.
    ASSERT_EQ(run.GetProblems().size(), 1);
    EXPECT_TRUE(run.GetProblems().first().contains("help")) << run.GetProblems().first().toStdString();
    EXPECT_EQ(test::ReadFile(m_share + "/bildcd.dat"), "alt");
    // The files that could be written are whole; the place that could not holds what it held.
    EXPECT_EQ(test::ReadFile(m_share + "/ZvView"), "viewer program");
    EXPECT_EQ(test::ReadFile(m_share + "/help"), "kein Ordner");
    EXPECT_EQ(QDir(m_share).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{"bildcd.dat", "help", "ZvView"}));

    // The dialog names the kept data file and the file that was not written.
    RunDialog([&](CDialogBase& d) {
        d.SetDlgItemText(D::DataFolder, m_share);
        d.SetDlgItemText(D::ThumbFolder, m_thumbs);
        test::Click(d, D::Export);
        EXPECT_TRUE(Enabled(d, D::Export));
        test::Click(d, IDCANCEL);
    });
    // The expected box reuses the problem lines of the direct run. That works because both runs
    // use the same share and bundle and so fail on the same file.
    EXPECT_EQ(TakeBoxes(),
              QStringList{LoadString(Str::MsgDataFileKeptForCopies).arg(m_share + "/bildcd.dat") + "\n\n" +
                          run.GetProblems().join('\n')});
    EXPECT_EQ(test::ReadFile(m_share + "/bildcd.dat"), "alt");
}

// Calls CheckInput without exporting, so the archive stays unfilled. No to a missing data folder
// stops the check, while No to a missing thumbnail folder lets it pass. In the server path case
// the thumbnail folder "thumbs" is relative too, yet there is one box, because the check ends at
// the data folder.
TEST_F(LanExportTest, FoldersAreCheckedDataFirstWithoutClearing) {
    // Both missing folders lie below "neu", so removing that one folder resets either of them
    // between cases.
    const QString missingData = m_share + "/neu/daten";
    const QString missingThumbs = m_share + "/neu/vorschau";
    const struct {
        const char* name;
        QString data;
        QString thumbs;
        // One answer per question, in the order asked: with both folders missing, IDYES makes the
        // data folder and IDNO leaves the thumbnail folder unmade.
        std::vector<int> answers;
        bool passes;
        QStringList boxes;
        // The field that must hold the focus after a failed check; 0 skips the comparison.
        int focus;
        QStringList made;  // folders that exist afterwards
        QStringList notMade;
    } cases[] = {
        {"both exist, the share's files stay", m_share, m_thumbs, {}, true, {}, 0, {}, {}},
        {"relative data folder",
         "daten",
         m_thumbs,
         {},
         false,
         {LoadString(Str::MsgValidFolderName)},
         D::DataFolder,
         {},
         {}},
        {"a server path as the data folder",
         "\\\\nas\\bilder",
         "thumbs",
         {},
         false,
         {LoadString(Str::MsgValidFolderName)},
         D::DataFolder,
         {},
         {}},
        {"a double backslash in the thumbnail folder",
         m_share,
         m_thumbs + "\\\\x",
         {},
         false,
         {LoadString(Str::MsgValidFolderName)},
         D::ThumbFolder,
         {},
         {}},
        {"empty thumbnail folder",
         m_share,
         "",
         {},
         false,
         {LoadString(Str::MsgValidFolderName)},
         D::ThumbFolder,
         {},
         {}},
        {"missing data folder, Yes makes it",
         missingData,
         m_thumbs,
         {IDYES},
         true,
         {LoadString(Str::AskCreateTargetFolder)},
         0,
         {missingData},
         {}},
        {"missing data folder, No stops",
         missingData,
         m_thumbs,
         {IDNO},
         false,
         {LoadString(Str::AskCreateTargetFolder)},
         D::DataFolder,
         {},
         {missingData}},
        {"missing thumbnail folder, Yes makes it",
         m_share,
         missingThumbs,
         {IDYES},
         true,
         {LoadString(Str::AskCreateTargetFolder)},
         0,
         {missingThumbs},
         {}},
        {"missing thumbnail folder, No goes on: only the viewers' machines may reach it",
         m_share,
         missingThumbs,
         {IDNO},
         true,
         {LoadString(Str::AskCreateTargetFolder)},
         0,
         {},
         {missingThumbs}},
        {"both missing, both asked",
         missingData,
         missingThumbs,
         {IDYES, IDNO},
         true,
         {LoadString(Str::AskCreateTargetFolder), LoadString(Str::AskCreateTargetFolder)},
         0,
         {missingData},
         {missingThumbs}},
    };
    test::WriteFile(m_share + "/Liesmich.txt", "mine");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // An earlier case may have made these folders; if they stayed, the question would not be
        // asked again.
        QDir(m_share + "/neu").removeRecursively();
        TakeBoxes();
        // The answers are queued before the dialog opens, since the questions come up inside
        // CheckInput.
        for (const int answer : c.answers) services.messageBoxes.Answer(answer);
        RunDialog([&](CDialogBase& d) {
            d.SetDlgItemText(D::DataFolder, c.data);
            d.SetDlgItemText(D::ThumbFolder, c.thumbs);
            EXPECT_EQ(static_cast<CDiaExportLanViewer&>(d).CheckInput(), c.passes);
            if (c.focus != 0) {
                EXPECT_EQ(d.focusWidget(), d.GetDlgItem(c.focus));
            }
            test::Click(d, IDCANCEL);
        });
        EXPECT_EQ(TakeBoxes(), c.boxes);
        for (const QString& folder : c.made) EXPECT_TRUE(QFileInfo(folder).isDir()) << folder.toStdString();
        for (const QString& folder : c.notMade)
            EXPECT_FALSE(QFileInfo::exists(folder)) << folder.toStdString();
        EXPECT_EQ(test::ReadFile(m_share + "/Liesmich.txt"), "mine");
        EXPECT_FALSE(QFileInfo::exists(m_share + "/bildcd.dat")) << "a check writes nothing";
    }
}

TEST_F(LanExportTest, SettingsComeBackAndAnEmptyThumbnailFolderShowsTheArchiveOne) {
    // Set before the dialog opens, because an empty saved thumbnail folder is shown as this one.
    appData.GetOptionThumb().SetFolder("/var/zelvoria/Preview");
    // A fresh profile: the archive's thumbnails, the tree off, everything else empty.
    RunDialog([&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(D::ThumbFolder), "/var/zelvoria/Preview");
        EXPECT_EQ(d.GetDlgItemText(D::DataFolder), "");
        EXPECT_FALSE(d.IsDlgButtonChecked(D::UseKeywordTree));
        const struct {
            int id;
            int length;
        } limits[] = {{D::DataFolder, 200}, {D::ThumbFolder, 200}, {D::Drive1, 100},   {D::Drive3, 100},
                      {D::NewDrive1, 255},  {D::NewDrive2, 255},   {D::NewDrive3, 255}};
        for (const auto& limit : limits) EXPECT_EQ(d.Item<QLineEdit>(limit.id)->maxLength(), limit.length);
        d.SetDlgItemText(D::DataFolder, m_share);
        d.SetDlgItemText(D::ThumbFolder, "//nas/vorschau");
        const int controls[] = {D::Drive1, D::NewDrive1, D::Drive2, D::NewDrive2, D::Drive3, D::NewDrive3};
        // Every field gets a text made from its own control id, so two fields exchanged in saving
        // or loading show up in the second dialog.
        for (const int id : controls) d.SetDlgItemText(id, QStringLiteral("Wert %1").arg(id));
        d.CheckDlgButton(D::UseKeywordTree, true);
        // Saves without exporting; the Cancel that follows must not take the saved values back.
        static_cast<CDiaExportLanViewer&>(d).SaveSettings();
        test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(Saved("LanFolderThumb"), "//nas/vorschau");
    RunDialog([&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(D::DataFolder), m_share);
        EXPECT_EQ(d.GetDlgItemText(D::ThumbFolder), "//nas/vorschau");
        const int controls[] = {D::Drive1, D::NewDrive1, D::Drive2, D::NewDrive2, D::Drive3, D::NewDrive3};
        for (const int id : controls)
            EXPECT_EQ(d.GetDlgItemText(id), QStringLiteral("Wert %1").arg(id)) << id;
        EXPECT_TRUE(d.IsDlgButtonChecked(D::UseKeywordTree));
        test::Click(d, IDCANCEL);
    });
    // Only the stored 1 turns the tree on; a thumbnail folder emptied again shows the archive's.
    Store().PutInt("Export", "UseKeywordTree", 2);
    Store().PutString("Export", "LanFolderThumb", "");
    RunDialog([&](CDialogBase& d) {
        // The stored 2 is not zero and still leaves the box off.
        EXPECT_FALSE(d.IsDlgButtonChecked(D::UseKeywordTree));
        EXPECT_EQ(d.GetDlgItemText(D::ThumbFolder), "/var/zelvoria/Preview");
        test::Click(d, IDCANCEL);
    });
}

}  // namespace
}  // namespace zv
