/*
 * Runs the CD export dialog modally on a temporary archive and checks what it shows and what lands
 * on disk. A test writes files and queues answers for the message boxes, then Run opens the dialog
 * and lets a script fill fields and click. The script has to end the dialog, by cancelling or
 * through a successful export, or Run would not return. Afterwards TakeBoxes gives the texts
 * shown, and the settings store, the target folder and the data file bildcd.dat are read back.
 * Runs in one test share store and target, so each starts from what the last one left.
 */
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <map>

#include "CDiaFolderCdrom.h"
#include "CDiaStatusBreak.h"
#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImgMetadata.h"
#include "CStringTable.h"
#include "CViewerData.h"
#include "CdromFixture.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaFolderCdrom.h"
#include "DlgCDiaStatusBreak.h"
#include "FontColor.h"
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

namespace D = DlgCDiaFolderCdrom;

// GoogleTest builds a new object for each test, so m_program and the folders from SetUp are new
// there too, while several Run calls in one test work on the same ones.
class CdromDialogTest : public test::CdromFixture {
  protected:
    // Runs the dialog on the fixture's pictures; script drives it and ends it.
    int Run(const std::function<void(CDialogBase&)>& script, std::vector<qint32> pictures = {}) {
        CDiaFolderCdrom dialog(appData);
        // An empty list stands for all rows of the fixture, so an export of no pictures cannot be
        // asked for through this argument.
        dialog.SetPictureList(pictures.empty() ? Rows() : std::move(pictures));
        dialog.SetProgramFolder(m_program);
        return test::RunModal(dialog, script);
    }
    CSettingsStore& Store() { return appData.GetSettingsStore(); }
    // Everything on, with values that pass, into an empty target.
    void PutPassingValues(CDialogBase& d) {
        d.SetDlgItemText(D::Folder, m_target);
        // Clicked as the user would, so that the groups' fields are enabled and can take the focus.
        for (const int box : {D::CopyPictures, D::Resize, D::Sign, D::Sharpen, D::Compress}) {
            // A click toggles, so a box that is already on is left alone. CopyPictures stands
            // first in the list because the other switches are disabled while it is off.
            if (!d.IsDlgButtonChecked(box)) test::Click(d, box);
        }
        d.CheckDlgButton(D::SharpenCustom, true);
        d.SetDlgItemText(D::MaxSize, "640");
        d.SetDlgItemText(D::SignText, "(c) %F %J");
        d.SetDlgItemText(D::Alpha, "40");
        d.SetDlgItemText(D::Radius, "5");
        d.SetDlgItemText(D::Amount, "0.5");
        d.SetDlgItemText(D::Threshold, "40");
        d.SetDlgItemText(D::Quality, "90");
    }

    QString m_program = test::MakeTempFolder("program");
};

bool Enabled(CDialogBase& d, int id) {
    return d.GetDlgItem(id)->isEnabled();
}

// One dialog carries its state through the whole script and a click turns a box over, so the
// checks depend on the clicks before them.
TEST_F(CdromDialogTest, GroupsFollowTheirSwitchesAndTheCopySwitch) {
    Run([](CDialogBase& d) {
        test::ExpectControlsInside(d);
        // A fresh profile: copies on, resize on, the watermark (without a text yet), sharpening and
        // compression off.
        EXPECT_TRUE(d.IsDlgButtonChecked(D::CopyPictures));
        EXPECT_TRUE(Enabled(d, D::MaxSize));
        EXPECT_FALSE(d.IsDlgButtonChecked(D::Sign));
        EXPECT_FALSE(Enabled(d, D::SignText));
        test::SaveScreenshot(&d, "CDiaFolderCdrom-first-start");
        test::Click(d, D::Sign);
        EXPECT_TRUE(Enabled(d, D::SignText));
        EXPECT_FALSE(Enabled(d, D::SharpenNormal));
        EXPECT_FALSE(Enabled(d, D::Quality));
        // The sample shows the watermark font of a fresh profile.
        EXPECT_EQ(d.Item<QLabel>(D::FontSample)->font().family(), "Arial");

        test::Click(d, D::Sharpen);
        EXPECT_TRUE(Enabled(d, D::SharpenNormal));
        EXPECT_FALSE(Enabled(d, D::Radius)) << "the unsharp values only in the user-defined mode";
        test::Click(d, D::SharpenCustom);
        for (const int id : {D::Radius, D::Amount, D::Threshold, D::RadiusLabel, D::ThresholdLabel})
            EXPECT_TRUE(Enabled(d, id)) << id;
        test::Click(d, D::SharpenMore);
        EXPECT_FALSE(Enabled(d, D::Amount));

        test::Click(d, D::Compress);
        EXPECT_TRUE(Enabled(d, D::Quality));
        EXPECT_EQ(d.focusWidget(), d.GetDlgItem(D::Quality)) << "a group switched on takes the focus";
        test::Click(d, D::Resize);
        EXPECT_FALSE(Enabled(d, D::MaxSize));
        EXPECT_FALSE(Enabled(d, D::MaxSizeLabel));
        test::Click(d, D::Resize);
        EXPECT_EQ(d.focusWidget(), d.GetDlgItem(D::MaxSize));

        // Without copies every option is off, switches included.
        test::Click(d, D::CopyPictures);
        // Resize, Sign, Sharpen and Compress are all checked at this point, so their fields are
        // off because of the copy switch and not because of their own.
        for (const int id :
             {D::Resize, D::MaxSize, D::Sign, D::SignText, D::FontButton, D::ColorButton, D::Alpha,
              D::PosCenter, D::PositionLabel, D::Sharpen, D::SharpenMore, D::Compress, D::Quality})
            EXPECT_FALSE(Enabled(d, id)) << id;
        EXPECT_TRUE(Enabled(d, D::Folder));
        EXPECT_TRUE(Enabled(d, D::UseKeywordTree));
        // Sign stayed checked meanwhile, so its position buttons come back without another click.
        test::Click(d, D::CopyPictures);
        EXPECT_TRUE(Enabled(d, D::PosBottomRight));
        test::SaveScreenshot(&d, "CDiaFolderCdrom");
        test::Click(d, IDCANCEL);
    });
}

TEST_F(CdromDialogTest, PositionGridMapsRowByRowFromTheTopLeft) {
    // The index in this array is the number that gets saved, row times 3 plus column.
    // PosMiddleRight stands in row 1, column 2, which gives 5.
    const int grid[] = {D::PosTopLeft,    D::PosTopCenter,    D::PosTopRight,
                        D::PosMiddleLeft, D::PosCenter,       D::PosMiddleRight,
                        D::PosBottomLeft, D::PosBottomCenter, D::PosBottomRight};
    for (int position = 0; position < 9; ++position) {
        SCOPED_TRACE(position);
        Run([&](CDialogBase& d) {
            PutPassingValues(d);
            test::Click(d, grid[position]);
            for (int other = 0; other < 9; ++other)
                EXPECT_EQ(d.IsDlgButtonChecked(grid[other]), other == position) << other;
            // No export runs here: a passed CheckInput followed by a cancel is enough for the
            // position to be in the store afterwards.
            EXPECT_TRUE(static_cast<CDiaFolderCdrom&>(d).CheckInput());
            test::Click(d, IDCANCEL);
        });
        COptionCdrom saved;
        saved.Load(Store(), 0);
        EXPECT_EQ(saved.GetImageParams().signPos, position);
        // And back into the grid when the dialog opens again.
        Run([&](CDialogBase& d) {
            EXPECT_TRUE(d.IsDlgButtonChecked(grid[position]));
            test::Click(d, IDCANCEL);
        });
    }
}

// Each case starts from values that pass and changes some, so its boxes come from the change
// alone. The folder is checked first, then the edge; the unsharp values come before the
// transparency, and that before the quality.
TEST_F(CdromDialogTest, ChecksOnlyWhatIsUsedInItsOrderWithTheFocusOnTheFault) {
    const QString threshold = LoadString(Str::MsgThresholdRange);
    // Limits are tested from both sides: the edge passes at 100 and 10000 and fails at 99 and
    // 10001, the quality passes at 100.9 and fails at 101.
    const struct {
        const char* name;
        std::function<void(CDialogBase&)> change;
        bool passes;
        QStringList boxes;
        // The control that must hold the focus after a refusal; 0 means the case passes and the
        // focus is not looked at.
        int focus;
    } cases[] = {
        {"all passing", [](CDialogBase&) {}, true, {}, 0},
        {"edge 99",
         [](CDialogBase& d) { d.SetDlgItemText(D::MaxSize, "99"); },
         false,
         {LoadString(608)},
         D::MaxSize},
        {"edge 10001",
         [](CDialogBase& d) { d.SetDlgItemText(D::MaxSize, "10001"); },
         false,
         {LoadString(608)},
         D::MaxSize},
        {"edge 100", [](CDialogBase& d) { d.SetDlgItemText(D::MaxSize, " 100 "); }, true, {}, 0},
        {"edge 10000", [](CDialogBase& d) { d.SetDlgItemText(D::MaxSize, "10000"); }, true, {}, 0},
        {"edge not a number",
         [](CDialogBase& d) { d.SetDlgItemText(D::MaxSize, "12a"); },
         false,
         {LoadString(608)},
         D::MaxSize},
        {"edge first, then nothing else",
         [](CDialogBase& d) {
             d.SetDlgItemText(D::MaxSize, "");
             d.SetDlgItemText(D::SignText, "");
             d.SetDlgItemText(D::Quality, "101");
         },
         false,
         {LoadString(608)},
         D::MaxSize},
        {"watermark text missing",
         [](CDialogBase& d) { d.SetDlgItemText(D::SignText, ""); },
         false,
         {LoadString(613)},
         D::SignText},
        {"radius, amount and threshold all said",
         [](CDialogBase& d) {
             // The three unsharp values are checked together: each bad one brings its own box and
             // the focus ends on the last. Then the check stops, so the transparency of 101 brings
             // no fourth box.
             d.SetDlgItemText(D::Radius, "2");
             d.SetDlgItemText(D::Amount, "6");
             d.SetDlgItemText(D::Threshold, "256");
             d.SetDlgItemText(D::Alpha, "101");
         },
         false,
         {LoadString(1104), LoadString(1105), threshold},
         D::Threshold},
        {"radius alone stops before the transparency",
         [](CDialogBase& d) {
             d.SetDlgItemText(D::Radius, "101");
             d.SetDlgItemText(D::Alpha, "101");
         },
         false,
         {LoadString(1104)},
         D::Radius},
        {"amount 5.9 and radius 100 pass",
         [](CDialogBase& d) {
             // A comma is taken as the decimal point. The amount passes at 5.9 and is refused at 6
             // in the case above.
             d.SetDlgItemText(D::Amount, "5,9");
             d.SetDlgItemText(D::Radius, "100");
         },
         true,
         {},
         0},
        {"amount below 0",
         [](CDialogBase& d) { d.SetDlgItemText(D::Amount, "-0.5"); },
         false,
         {LoadString(1105)},
         D::Amount},
        {"unsharp values of another mode are not checked",
         [](CDialogBase& d) {
             d.CheckDlgButton(D::SharpenNormal, true);
             d.SetDlgItemText(D::Radius, "1");
             d.SetDlgItemText(D::Threshold, "x");
         },
         true,
         {},
         0},
        {"transparency 101",
         [](CDialogBase& d) { d.SetDlgItemText(D::Alpha, "101"); },
         false,
         {LoadString(955)},
         D::Alpha},
        {"transparency 100", [](CDialogBase& d) { d.SetDlgItemText(D::Alpha, "100"); }, true, {}, 0},
        {"transparency stops before the quality",
         [](CDialogBase& d) {
             d.SetDlgItemText(D::Alpha, "-1");
             d.SetDlgItemText(D::Quality, "101");
         },
         false,
         {LoadString(955)},
         D::Alpha},
        {"quality 101",
         [](CDialogBase& d) { d.SetDlgItemText(D::Quality, "101"); },
         false,
         {LoadString(958)},
         D::Quality},
        {"quality 100.9", [](CDialogBase& d) { d.SetDlgItemText(D::Quality, "100.9"); }, true, {}, 0},
        {"switched-off groups are not checked",
         [](CDialogBase& d) {
             for (const int box : {D::Resize, D::Sign, D::Sharpen, D::Compress}) d.CheckDlgButton(box, false);
             for (const int edit : {D::MaxSize, D::SignText, D::Alpha, D::Radius, D::Quality})
                 d.SetDlgItemText(edit, "");
         },
         true,
         {},
         0},
        {"no copies, no image checks",
         [](CDialogBase& d) {
             // An edge of 1 is far below the 100 that passes, yet without copies the image values
             // are not in use, whatever their own switches say.
             d.CheckDlgButton(D::CopyPictures, false);
             d.SetDlgItemText(D::MaxSize, "1");
         },
         true,
         {},
         0},
        {"invalid folder first",
         [](CDialogBase& d) {
             d.SetDlgItemText(D::Folder, "relative");
             d.SetDlgItemText(D::MaxSize, "1");
         },
         false,
         {LoadString(611)},
         D::Folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TakeBoxes();
        Run([&](CDialogBase& d) {
            PutPassingValues(d);
            c.change(d);
            EXPECT_EQ(static_cast<CDiaFolderCdrom&>(d).CheckInput(), c.passes);
            if (c.focus != 0) {
                // focusWidget gives the child that last took the focus within the dialog, so the
                // check does not need the dialog to be the active window.
                EXPECT_EQ(d.focusWidget(), d.GetDlgItem(c.focus));
            }
            test::Click(d, IDCANCEL);
        });
        EXPECT_EQ(TakeBoxes(), c.boxes);
    }
}

// A refused value leaves the disk as it was: no folder made, nothing cleared, no question asked.
TEST_F(CdromDialogTest, EveryValueIsCheckedBeforeTheFolderIsMadeOrCleared) {
    const QString missing = m_target + "/neu";
    // With a file in it the target counts as full, so an export that got as far as the folder
    // would ask before clearing it.
    test::WriteFile(m_target + "/old.txt", "mine");
    const struct {
        const char* name;
        QString folder;
        std::function<void(CDialogBase&)> change;
        int box;
        int focus;
    } cases[] = {
        {"watermark without text, folder missing", missing,
         [](CDialogBase& d) { d.SetDlgItemText(D::SignText, ""); }, 613, D::SignText},
        {"edge too small, folder missing", missing, [](CDialogBase& d) { d.SetDlgItemText(D::MaxSize, "1"); },
         608, D::MaxSize},
        {"quality too high, folder full", m_target,
         [](CDialogBase& d) { d.SetDlgItemText(D::Quality, "101"); }, 958, D::Quality},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TakeBoxes();
        Run([&](CDialogBase& d) {
            PutPassingValues(d);
            d.SetDlgItemText(D::Folder, c.folder);
            c.change(d);
            test::Click(d, D::Export);
            EXPECT_EQ(d.focusWidget(), d.GetDlgItem(c.focus));
            test::Click(d, IDCANCEL);
        });
        // Exactly one box means that neither the question about making the folder nor the one
        // about clearing it came up.
        EXPECT_EQ(TakeBoxes(), QStringList{LoadString(c.box)});
        EXPECT_FALSE(QFileInfo::exists(missing));
        EXPECT_EQ(test::ReadFile(m_target + "/old.txt"), "mine");
    }

    // A fresh profile's values pass: only the folder is asked for.
    services.messageBoxes.Answer(IDYES);
    // No values are put in, so those from the store are checked. The refused runs above used the
    // same store, so this one passes only if they left no failing value in use there.
    Run([&](CDialogBase& d) {
        d.SetDlgItemText(D::Folder, missing);
        EXPECT_TRUE(static_cast<CDiaFolderCdrom&>(d).CheckInput());
        test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::AskCreateTargetFolder)});
    EXPECT_TRUE(QFileInfo(missing).isDir());
}

TEST_F(CdromDialogTest, ASuccessfulExportClosesWithCopiesNeverEnlargedThatKeepTheirMetadata) {
    test::WriteFile(m_program + "/ZvView/ZvView", "viewer program");
    // The script has no cancel click, because the export itself ends the dialog with IDOK.
    // Pictures 1 and 2 both have a readable file; one that cannot be copied would keep the dialog
    // open.
    const int result = Run(
        [&](CDialogBase& d) {
            PutPassingValues(d);
            // Reduce to 640: the pictures are smaller and keep their size.
            test::Click(d, D::Export);
        },
        {1, 2});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgStatExportDone)});
    EXPECT_EQ(test::ReadFile(m_target + "/ZvView"), "viewer program");
    // 40 x 20 turned a quarter, and 16 x 16.
    EXPECT_EQ(QImageReader(m_target + "/pics/turned.jpg").size(), QSize(20, 40));
    // Picture 2 is the only one of this name here, so it is not renamed; with picture 3 in the
    // list the two become same_2.jpg and same_3.jpg.
    EXPECT_EQ(QImageReader(m_target + "/pics/same.jpg").size(), QSize(16, 16));
    for (const char* name : {"turned.jpg", "same.jpg"}) {
        CImgExif exif;
        CImgIptc iptc;
        // The image options were on, and a newly written JPEG has no camera data unless it is
        // carried over. The expected values are those BuildCameraJpeg puts into the fixture's
        // source files.
        CImgMetadata::Read(m_target + "/pics/" + name, exif, iptc);
        EXPECT_EQ(exif.GetCopyright(), "(c) Anna Muster") << name;
        EXPECT_EQ(iptc.GetCaption(), "Abend am See") << name;
    }
}

// The folder of a build that made the archive manager alone holds no program.
TEST_F(CdromDialogTest, AnExportWithoutTheViewerProgramIsNoSuccess) {
    // The folder exists but is empty: it is the program file inside it that counts.
    QDir().mkpath(m_program + "/ZvView");
    Run(
        [&](CDialogBase& d) {
            PutPassingValues(d);
            test::Click(d, D::Export);
            // Still open for another try.
            EXPECT_TRUE(Enabled(d, D::Export));
            test::Click(d, IDCANCEL);
        },
        {1, 2});
    EXPECT_EQ(
        TakeBoxes(),
        QStringList{LoadString(Str::MsgExportWithoutViewer)
                        .arg(LoadString(Str::MsgViewerProgramMissing).arg(m_program + "/ZvView/ZvView"))});
    EXPECT_EQ(QDir(m_target + "/pics").entryList(QDir::Files).size(), 2);
    EXPECT_FALSE(QFileInfo::exists(m_target + "/ZvView"));
}

TEST_F(CdromDialogTest, SavesWhatIsOnAndKeepsTheKeysItDoesNotShow) {
    // Stored before the dialog opens. It does not show the first two, and the radius will not be
    // in use, so all three must come through the save unchanged.
    Store().PutInt("CDROM", "FlipRotate", 0);
    Store().PutInt("CDROM", "FilenameBildNr", 1);
    Store().PutInt("CDROM", "UnsharpRadius", 9);
    test::WriteFile(m_target + "/old/file.jpg", "old");
    services.fontDialogs.Answer(QFont("DejaVu Serif", 20, QFont::Bold));
    services.colorDialogs.Answer(QColor(10, 20, 30));
    // The full folder: Yes, then Yes clears it.
    services.messageBoxes.Answer(IDYES);
    services.messageBoxes.Answer(IDYES);
    Run([&](CDialogBase& d) {
        PutPassingValues(d);
        d.CheckDlgButton(D::SharpenMore, true);
        // 77 and 5.9 would pass in the user-defined mode, so it is the mode and not the range that
        // keeps them out of the store.
        d.SetDlgItemText(D::Radius, "77");
        d.SetDlgItemText(D::Amount, "5.9");
        d.CheckDlgButton(D::UseKeywordTree, false);
        test::Click(d, D::FontButton);
        EXPECT_EQ(d.Item<QLabel>(D::FontSample)->font().family(), "DejaVu Serif");
        test::Click(d, D::ColorButton);
        EXPECT_EQ(d.Item<QLabel>(D::ColorSwatch)->palette().color(QPalette::Window), QColor(10, 20, 30));
        // Asks both questions and clears the folder; no export is started, yet after the cancel
        // the new values are in the store.
        EXPECT_TRUE(static_cast<CDiaFolderCdrom&>(d).CheckInput());
        test::Click(d, IDCANCEL);
    });
    EXPECT_EQ(TakeBoxes(), (QStringList{LoadString(Str::AskClearTargetFolder),
                                        LoadString(Str::AskClearTargetFolderSure).arg(m_target)}));
    EXPECT_FALSE(QFile::exists(m_target + "/old"));
    EXPECT_TRUE(QDir(m_target).exists());
    ASSERT_EQ(services.fontDialogs.AskedDialogs().size(), 1u);
    EXPECT_FALSE(services.fontDialogs.AskedDialogs()[0].effects);
    EXPECT_EQ(services.fontDialogs.AskedDialogs()[0].initial.family(), "Arial");

    COptionCdrom saved;
    saved.Load(Store(), 0);
    EXPECT_EQ(saved.GetFolder(), m_target);
    EXPECT_EQ(saved.GetFlipRotate(), 0);
    EXPECT_EQ(saved.GetFilenameBildNr(), 1);
    EXPECT_EQ(saved.GetUseKeywordTree(), 0);
    const CImageParams& image = saved.GetImageParams();
    EXPECT_EQ(image.maxSize, 640);
    EXPECT_EQ(image.sign, "(c) %F %J");
    EXPECT_EQ(image.signAlpha, 40);
    EXPECT_EQ(image.sharpenMode, 1);
    // The user-defined values were not in use: the stored ones stay.
    EXPECT_EQ(image.unsharpRadius, 9);
    EXPECT_EQ(image.compressQuality, 90);
    EXPECT_EQ(image.font.faceName, "DejaVu Serif");
    EXPECT_GT(image.font.weight, 500);
    EXPECT_EQ(image.color, ColorRefFromColor(QColor(10, 20, 30)));
}

// Clicks "Abbrechen" of the progress window once the copies hold two files.
class CCancelAfterTwo : public QObject {
  public:
    explicit CCancelAfterTwo(const QString& pics) : m_pics(pics) {
        // An interval of 0 fires whenever the event queue has been worked off, so the files are
        // counted as often as the running export lets events through.
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            if (QDir(m_pics).entryList(QDir::Files).size() < 2) return;
            // The export opens the progress window itself and the test has no pointer to it, so it
            // is looked up among the application's windows.
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                if (auto* progress = qobject_cast<CDiaStatusBreak*>(widget);
                    progress && progress->isVisible()) {
                    test::Click(*progress, DlgCDiaStatusBreak::ButtonAbbrechen);
                    m_timer.stop();
                }
            }
        });
        m_timer.start();
    }

  private:
    QString m_pics;
    QTimer m_timer;
};

TEST_F(CdromDialogTest, ExportCopiesShowsProblemsAndEndsWith784AfterCancel) {
    const QString viewer = m_program + "/ZvView";
    const QString second = test::MakeTempFolder("second");
    test::WriteFile(viewer + "/ZvView", "viewer program");
    test::CRecordingHub hub;
    Run([&](CDialogBase& d) {
        PutPassingValues(d);
        for (const int box : {D::Resize, D::Sign, D::Sharpen, D::Compress}) d.CheckDlgButton(box, false);
        test::Click(d, D::Export);
        // The dialog stays open with its buttons back.
        EXPECT_TRUE(Enabled(d, D::Export));
        EXPECT_TRUE(Enabled(d, IDCANCEL));
        EXPECT_TRUE(Enabled(d, D::Browse));

        // A second export into a folder with a file of its own: No keeps it; then cancelled.
        test::WriteFile(second + "/note.txt", "mine");
        d.SetDlgItemText(D::Folder, second);
        services.messageBoxes.Answer(IDNO);
        // Has to exist before the click, which does not return until the export is over; nothing
        // after it could press cancel in time.
        const CCancelAfterTwo cancel(second + "/pics");
        test::Click(d, D::Export);
        d.setFocus();
        QTest::keyClick(&d, Qt::Key_F1);
        test::Click(d, IDCANCEL);
    });
    const QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 3);
    // Two of the seven rows are listed: gone.jpg, whose file is missing, and lost.jpg, whose
    // medium 9 has no row. Row 99 has no picture and gets no line.
    EXPECT_EQ(boxes[0], LoadString(Str::MsgExportProblems)
                            .arg(2)
                            .arg(QStringList{
                                LoadString(Str::CopyProblemSourceMissing).arg(m_files + "/medium/gone.jpg"),
                                LoadString(Str::CopyProblemMedium).arg("lost.jpg", "9")}
                                     .join("\n")));
    EXPECT_EQ(boxes[1], LoadString(Str::AskClearTargetFolder));
    EXPECT_EQ(boxes[2], LoadString(Str::MsgStatExportCancelled));
    // The picture at hand was finished, the rest not; the viewer came all the same.
    EXPECT_EQ(QDir(m_target + "/pics").entryList(QDir::Files).size(), 4);
    // The cancel is pressed with two files there; the third is already under way and is finished,
    // which makes 3 and not 2 or 4.
    EXPECT_EQ(QDir(second + "/pics").entryList(QDir::Files).size(), 3);
    EXPECT_EQ(test::ReadFile(second + "/ZvView"), "viewer program");
    EXPECT_EQ(test::ReadFile(second + "/note.txt"), "mine");
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{54});

    // The data file names each picture by its file in "pics"; only the failed copies are missing there.
    CViewerData data;
    ASSERT_EQ(ReadViewerData(m_target + "/bildcd.dat", data), kZvOk);
    QStringList named;
    for (T_ONode* node = data.pictures.GetHead(); node; node = node->GetNext())
        named << static_cast<const CDataBild*>(node)->GetPictureFile();
    named.sort();
    EXPECT_EQ(named,
              (QStringList{"gone.jpg", "lost.jpg", "same_2.jpg", "same_3.jpg", "scan.webp", "turned.jpg"}));
    named.removeAll("gone.jpg");
    named.removeAll("lost.jpg");
    // With the two failures taken out, names and files must match one to one: no copy without a
    // name and no name without its file.
    EXPECT_EQ(QDir(m_target + "/pics").entryList(QDir::Files, QDir::Name), named);
}

// A small file system of its own over a folder while the object lives; Mounted() is false where this
// machine does not let the test make one.
class CSmallFileSystem {
  public:
    // The path is kept as bytes in the encoding of the file system, as mount, umount2 and statvfs
    // take it. The size is a tmpfs option: 1m gives 1 MiB.
    CSmallFileSystem(const QString& folder, const char* size) : m_folder(QFile::encodeName(folder)) {
        const QByteArray options = QByteArray("size=") + size;
        m_mounted = ::mount("tmpfs", m_folder.constData(), "tmpfs", 0, options.constData()) == 0;
    }
    ~CSmallFileSystem() {
        // Done only after a successful mount, or something mounted there by others could be taken
        // off. MNT_DETACH removes it from the folder at once, even if a file on it is still open.
        if (m_mounted) ::umount2(m_folder.constData(), MNT_DETACH);
    }
    CSmallFileSystem(const CSmallFileSystem&) = delete;
    CSmallFileSystem& operator=(const CSmallFileSystem&) = delete;
    bool Mounted() const { return m_mounted; }
    // Fills the file system up to keep bytes.
    void FillUpTo(qint64 keep) const {
        struct statvfs info {};
        ASSERT_EQ(::statvfs(m_folder.constData(), &info), 0);
        // Free space is the blocks open to ordinary users times the fragment size. With 1 MiB free
        // and 64 KiB to keep, the filler takes 960 KiB.
        const qint64 free = static_cast<qint64>(info.f_bavail) * static_cast<qint64>(info.f_frsize);
        ASSERT_GT(free, keep);
        test::WriteFile(QFile::decodeName(m_folder) + "/filler", QByteArray(free - keep, 'x'));
    }

  private:
    QByteArray m_folder;
    bool m_mounted = false;
};

// Pixels that do not compress: a JPEG of them is large.
QImage Noise(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            state = state * 1664525U + 1013904223U;
            // The shift drops the lowest 8 bits, which repeat soonest in such a sequence, and
            // leaves 24 for red, green and blue. The first state, 87628868, becomes 342300, which
            // is 5, 57, 28.
            image.setPixel(x, y, state >> 8);
        }
    }
    return image;
}

// Export 1 fills a folder on a small disk; the disk is then nearly full and export 2 into the same folder
// ("Nein" to clearing) brings larger pictures: the earlier export stays whole and usable, its data file
// unchanged, and the box names the disk as full.
TEST_F(CdromDialogTest, AnExportOverAnEarlierOneOnAFullDiskLeavesTheEarlierOneUsable) {
    // Mounted before anything is written to the target, since a mount hides what the folder held.
    // Declared first, it stays until the test has finished reading.
    const CSmallFileSystem disk(m_target, "1m");
    if (!disk.Mounted()) GTEST_SKIP() << "no small file system can be mounted here";
    test::WriteFile(m_program + "/ZvView/ZvView", "viewer program");
    const auto exportOnce = [&] {
        Run([&](CDialogBase& d) {
            PutPassingValues(d);
            for (const int box : {D::Resize, D::Sign, D::Sharpen, D::Compress}) d.CheckDlgButton(box, false);
            test::Click(d, D::Export);
            // gone.jpg and lost.jpg keep the export from being a full success, so the dialog is
            // still open and needs the cancel.
            test::Click(d, IDCANCEL);
        });
    };
    exportOnce();
    TakeBoxes();
    const QByteArray dataFile = test::ReadFile(m_target + "/bildcd.dat");
    CViewerData data;
    ASSERT_EQ(ReadViewerData(m_target + "/bildcd.dat", data), kZvOk);
    const QStringList copies = QDir(m_target + "/pics").entryList(QDir::Files, QDir::Name);
    ASSERT_EQ(copies, (QStringList{"same_2.jpg", "same_3.jpg", "scan.webp", "turned.jpg"}));
    std::map<QString, QByteArray> earlier;
    for (const QString& name : copies) earlier[name] = test::ReadFile(m_target + "/pics/" + name);

    // Each picture many times its size, the turned one too: none of them fits.
    ASSERT_TRUE(Noise(400, 200).save(m_files + "/medium/turned.jpg", "JPEG", 100));
    ASSERT_TRUE(Noise(300, 300).save(m_files + "/a/same.jpg", "JPEG", 100));
    ASSERT_TRUE(Noise(300, 300).save(m_files + "/b/same.jpg", "JPEG", 100));
    // Filled only now, so that the first export had room. The 64 KiB left are less than one new
    // picture needs.
    disk.FillUpTo(64 * 1024);
    services.messageBoxes.Answer(IDNO);
    exportOnce();

    const QStringList boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[0], LoadString(Str::AskClearTargetFolder));
    // The text goes on after this beginning, so only its start is compared, and the reason for the
    // full disk is looked for anywhere in it.
    EXPECT_TRUE(boxes[1].startsWith(LoadString(Str::MsgDataFileKeptForCopies).arg(m_target + "/bildcd.dat")))
        << boxes[1].toStdString();
    EXPECT_TRUE(boxes[1].contains(SystemReason(ENOSPC))) << boxes[1].toStdString();
    EXPECT_EQ(test::ReadFile(m_target + "/bildcd.dat"), dataFile);
    // Every picture the data file names that was copied then is there, whole: the earlier copy or a new one.
    for (T_ONode* node = data.pictures.GetHead(); node; node = node->GetNext()) {
        const QString name = static_cast<const CDataBild*>(node)->GetPictureFile();
        // gone.jpg and lost.jpg are named in the data file but had no copy after the first export,
        // so there is nothing to keep.
        if (!earlier.count(name)) continue;
        const QString path = m_target + "/pics/" + name;
        SCOPED_TRACE(path.toStdString());
        ASSERT_TRUE(QFileInfo::exists(path));
        // Different bytes are allowed as long as the new file can be read as an image; an
        // unchanged one needs no look.
        if (test::ReadFile(path) != earlier[name]) {
            EXPECT_FALSE(QImage(path).isNull());
        }
    }
    // Hidden entries are listed too, so a partly written file left under another name would show
    // up.
    EXPECT_EQ(QDir(m_target + "/pics").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              copies);
}

// The data file comes last: one that cannot be put in place is said after the copies, and whatever stood
// in its place stays.
TEST_F(CdromDialogTest, ADataFileThatCannotBeWrittenIsSaidAfterTheCopies) {
    // A folder where the file should go: the rename over it fails.
    test::WriteFile(m_target + "/bildcd.dat/blocked", "x");
    test::WriteFile(m_program + "/ZvView/ZvView", "viewer program");
    // The folder in the way makes the target count as full. No keeps it, so it is still there when
    // the data file is to be put in place.
    services.messageBoxes.Answer(IDNO);
    Run([&](CDialogBase& d) {
        PutPassingValues(d);
        test::Click(d, D::Export);
        EXPECT_TRUE(Enabled(d, D::Export));
        test::Click(d, IDCANCEL);
    });
    const QStringList boxes = TakeBoxes();
    // The question comes first, then one message at the end. The two pictures that cannot be
    // copied bring no box of their own here.
    ASSERT_EQ(boxes.size(), 2);
    // EISDIR is what rename reports when the new name is an existing folder and the old one is a
    // file.
    EXPECT_EQ(
        boxes[1],
        LoadString(Str::MsgDataFileAfterCopiesFailed).arg(m_target + "/bildcd.dat", SystemReason(EISDIR)));
    EXPECT_EQ(QDir(m_target + "/pics").entryList(QDir::Files).size(), 4);
    EXPECT_EQ(test::ReadFile(m_target + "/ZvView"), "viewer program");
    EXPECT_TRUE(QFileInfo(m_target + "/bildcd.dat").isDir());
    EXPECT_TRUE(QFileInfo::exists(m_target + "/bildcd.dat/blocked"));
}

}  // namespace
}  // namespace zv
