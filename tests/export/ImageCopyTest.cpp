/*
 * Checks the copying of pictures into a plain folder at two levels: the copy run COpImageCopy by
 * itself, and the dialog CDiaImageCopy that sets it up. Both levels work on the rows and files of
 * one fixture. The run is judged by the files in m_target, its problem list and its count; the
 * dialog by the message boxes it raised, the control in focus and the files on disk. Answers to
 * boxes are queued before the click that raises them, and the boxes shown are taken afterwards for
 * comparison.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QLabel>
#include <QTest>
#include <QTimer>

#include "CDiaImageCopy.h"
#include "CDiaStatusBreak.h"
#include "CGdPictureImaging.h"
#include "CImageOptionControls.h"
#include "COpImageCopy.h"
#include "CStringTable.h"
#include "CdromFixture.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaImageCopy.h"
#include "DlgCDiaStatusBreak.h"
#include "RecordingHub.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

// Own names: the test programs are built in batches of sources.
namespace zv::image_copy_test {
namespace {

namespace D = DlgCDiaImageCopy;

// Names come sorted and hidden files count, so a stray file fails a comparison. Subfolders are
// left out, and a folder that does not exist gives an empty list just like an empty one.
QStringList Files(const QString& folder) {
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// Gives the stored pixel size. QImageReader leaves an EXIF orientation out of it, so a turned copy
// shows swapped sides only if its pixels were really turned.
QSize ImageSize(const QString& path) {
    return QImageReader(path).size();
}

// Both kinds of separator end the folder part, and only the last suffix is kept: "archiv.tar.gz"
// with number 7 gives "7.gz", while ".hidden" counts as having none. In a number each separator
// and each ".." becomes one underscore, so "..\..\etc" turns into "____etc". An empty number gives
// "_", and a single dot as in "Nr. 5" stays.
TEST(ImageCopyNameTest, NamesByFileOrByNumberWithTheFilesOwnExtension) {
    const struct {
        const char* stored;
        const char* number;
        bool byNumber;
        const char* expected;
    } cases[] = {
        {"D:\\Fotos\\IMG_0815.tif", "2004-001", true, "2004-001.tif"},
        {"D:\\Fotos\\IMG_0815.tif", "2004-001", false, "IMG_0815.tif"},
        {"/home/anna/Bilder/urlaub.jpeg", "2004-001", true, "2004-001.jpeg"},
        {"Scans/README", "2004-001", true, "2004-001"},
        {"Scans\\.hidden", "7", true, "7"},
        {"archiv.tar.gz", "7", true, "7.gz"},
        {"bild.jpg", "A/B", true, "A_B.jpg"},
        {"bild.jpg", "..", true, "_.jpg"},
        {"bild.jpg", "..\\..\\etc", true, "____etc.jpg"},
        {"bild.jpg", "", true, "_.jpg"},
        {"a/b\\c.png", "1", false, "c.png"},
        {"..", "1", false, "_"},
        {"bild.JPG", "Nr. 5", true, "Nr. 5.JPG"},
    };
    for (const auto& c : cases) {
        const QString name = COpImageCopy::CopyName(c.stored, c.number, c.byNumber);
        EXPECT_EQ(name, c.expected) << c.stored << " / " << c.number << " / " << c.byNumber;
        // Checked apart from the expected column: a name with a separator, or ".." itself, could
        // lead out of the target folder.
        EXPECT_FALSE(name.contains('/') || name.contains('\\') || name == "..") << name.toStdString();
    }
}

class ImageCopyTest : public test::CdromFixture {
  protected:
    // The fixture's rows copied with these settings; returns the run's result.
    bool Copy(const CImageParams& params, bool flipRotate, bool byNumber, std::vector<qint32> pictures = {}) {
        // A new object for each call, so that problems and count start from nothing; m_problems
        // and m_copied show the latest call only.
        COpImageCopy copy(m_path, m_imaging);
        // An empty list stands for all the fixture's rows, so a run over no pictures cannot be
        // asked for through this helper.
        copy.SetPictureList(pictures.empty() ? Rows() : std::move(pictures));
        copy.SetTargetFolder(m_target);
        copy.SetImageParams(params);
        copy.SetFlipRotate(flipRotate);
        copy.SetNameByNumber(byNumber);
        // A fixed year, so that the run is not given one from the clock.
        copy.SetYear(2026);
        // The result tells whether the run went to its end, not whether each picture was copied:
        // it is true with problems and false after a stop.
        const bool done = copy.Run();
        m_problems = copy.GetProblems();
        m_copied = copy.GetCopiedCount();
        return done;
    }

    CGdPictureImaging m_imaging;
    QStringList m_problems;
    int m_copied = 0;
};

// Six pictures give three copies and three problems. Pictures 2 and 3 are both called same.jpg:
// the first one copied, from folder "a", keeps the name and the later one is reported.
TEST_F(ImageCopyTest, PlainCopiesKeepTheFileAndNameEveryPictureNotCopied) {
    EXPECT_TRUE(Copy({}, false, false));
    // Medium 0 first (2, 3, 5), then medium 1 (1, 4), then the medium without a row (6).
    EXPECT_EQ(Files(m_target), (QStringList{"same.jpg", "scan.webp", "turned.jpg"}));
    // Comparing bytes instead of decoded pictures shows that nothing was encoded again.
    EXPECT_EQ(test::ReadFile(m_target + "/same.jpg"), test::ReadFile(m_files + "/a/same.jpg"));
    EXPECT_EQ(test::ReadFile(m_target + "/scan.webp"), test::ReadFile(m_files + "/scan.webp"));
    // Without "Drehungen/Spiegelungen" the file is copied as it lies, not turned.
    EXPECT_EQ(test::ReadFile(m_target + "/turned.jpg"), test::ReadFile(m_files + "/medium/turned.jpg"));
    EXPECT_EQ(m_copied, 3);
    // The problems come in the order of copying: picture 3, then 4, then 6.
    EXPECT_EQ(m_problems,
              (QStringList{LoadString(Str::CopyProblemExists).arg(m_target + "/same.jpg"),
                           LoadString(Str::CopyProblemSourceMissing).arg(m_files + "/medium/gone.jpg"),
                           LoadString(Str::CopyProblemMedium).arg("lost.jpg", "9")}));
}

TEST_F(ImageCopyTest, TurnsResizesAndNamesByNumberAsTheSettingsSay) {
    // Puts a separator into the number of picture 3, which then comes out as A_B.jpg.
    Exec("UPDATE Tbl_Bild SET BI_Nummer = 'A/B' WHERE BI_Nr = 3");
    const struct {
        const char* name;
        // A limit of 10 is taken here although the dialog already refuses 99: the range is checked
        // in the dialog, not in the run.
        CImageParams params;
        bool flipRotate;
        // With resizing on, the WebP becomes a JPEG and its old extension moves into the name:
        // N-5.webp turns into N-5webp.jpg.
        QStringList files;
        QSize turned;  // the copy of the 40 x 20 picture stored with a quarter turn
    } cases[] = {
        {"turn only", {}, true, {"A_B.jpg", "N-1.jpg", "N-2.jpg", "N-5.webp"}, {20, 40}},
        {"resize, no turn",
         {.resizeOn = 1, .maxSize = 10},
         false,
         {"A_B.jpg", "N-1.jpg", "N-2.jpg", "N-5webp.jpg"},
         {10, 5}},
        {"resize after the turn",
         {.resizeOn = 1, .maxSize = 10, .compressOn = 1, .compressQuality = 60},
         true,
         {"A_B.jpg", "N-1.jpg", "N-2.jpg", "N-5webp.jpg"},
         {5, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the copies of the case before would still hold their names and the new ones
        // would be reported as existing. The run makes the folder anew.
        QDir(m_target).removeRecursively();
        EXPECT_TRUE(Copy(c.params, c.flipRotate, true));
        EXPECT_EQ(Files(m_target), c.files);
        // The longer side is brought to maxSize and the proportions are kept: 40 x 20 becomes 10 x
        // 5 with a limit of 10, and 5 x 10 when it is turned to 20 x 40 first.
        EXPECT_EQ(ImageSize(m_target + "/N-1.jpg"), c.turned);
        // By number the two files called "same.jpg" do not meet.
        EXPECT_EQ(m_copied, 4);
        // Picture 4 has no source file and picture 6 no medium row, whatever the settings are.
        EXPECT_EQ(m_problems.size(), 2);
        // A separator in the number makes no folder.
        EXPECT_FALSE(QFileInfo::exists(m_target + "/A"));
    }
    // A format that cannot be written became a JPEG under its new name.
    EXPECT_EQ(QImageReader(m_target + "/N-5webp.jpg").format(), "jpeg");
}

// Three parts: two pictures whose names are already taken, a run stopped from its step callback,
// and a list of numbers without rows.
TEST_F(ImageCopyTest, NeverReplacesAFileAndStopsAfterThePictureAtHand) {
    // A copy from before and a link of the copy's name pointing out of the folder both stay as they are.
    test::WriteFile(m_target + "/scan.webp", "older copy");
    const QString outside = m_files + "/outside.jpg";
    test::WriteFile(outside, "not ours");
    ASSERT_TRUE(QFile::link(outside, m_target + "/turned.jpg"));
    for (const bool reencode : {false, true}) {
        SCOPED_TRACE(reencode);
        // The run counts as done even when nothing was copied. With turning on but resizing off,
        // the WebP keeps its own name and so meets the older copy.
        EXPECT_TRUE(Copy({.resizeOn = reencode ? 1 : 0, .maxSize = 100}, true, false, {1, 5}));
        // Only a JPEG made of the WebP file finds its name free.
        EXPECT_EQ(m_copied, reencode ? 1 : 0);
        EXPECT_EQ(test::ReadFile(m_target + "/scan.webp"), "older copy");
        // A copy written through the link would have changed this text.
        EXPECT_EQ(test::ReadFile(outside), "not ours");
        const QString webp = reencode ? m_target + "/scanwebp.jpg" : m_target + "/scan.webp";
        if (!reencode) {
            // Picture 5 is reported before picture 1 although the list says {1, 5}: the order of
            // the media decides, not that of the list.
            EXPECT_EQ(m_problems,
                      (QStringList{LoadString(Str::CopyProblemExists).arg(webp),
                                   LoadString(Str::CopyProblemExists).arg(m_target + "/turned.jpg")}));
        } else {
            EXPECT_EQ(m_problems,
                      QStringList{LoadString(Str::CopyProblemExists).arg(m_target + "/turned.jpg")});
            QFile::remove(webp);
        }
    }

    // The step of the second picture asks to stop: that picture is still copied, no other.
    QDir(m_target).removeRecursively();
    // Built by hand, because Copy() sets no step and has a fixed target.
    COpImageCopy copy(m_path, m_imaging);
    copy.SetPictureList(Rows());
    // None of these folders exists at this point, so the run has to make the whole path.
    copy.SetTargetFolder(m_target + "/made/by/the/run");
    std::vector<int> steps;
    // The step gets a count that starts at 1, and returning true asks the run to stop.
    copy.SetStep([&steps](int count) {
        steps.push_back(count);
        return count == 2;
    });
    EXPECT_FALSE(copy.Run());
    // Step 2 belongs to picture 3, whose name same.jpg was just taken by picture 2. The picture at
    // hand is therefore finished as a problem, and one file is left in the folder.
    EXPECT_EQ(steps, (std::vector<int>{1, 2}));
    EXPECT_EQ(Files(m_target + "/made/by/the/run"), QStringList{"same.jpg"});
    EXPECT_EQ(copy.GetProblems(),
              QStringList{LoadString(Str::CopyProblemExists).arg(m_target + "/made/by/the/run/same.jpg")});

    // A list of gone pictures copies nothing and makes no folder.
    COpImageCopy none(m_path, m_imaging);
    // Numbers without a row are passed over without a problem, unlike picture 6, which has a row
    // but no medium.
    none.SetPictureList({99, 98});
    none.SetTargetFolder(m_target + "/never");
    EXPECT_TRUE(none.Run());
    EXPECT_FALSE(QFileInfo::exists(m_target + "/never"));
    EXPECT_TRUE(none.GetProblems().isEmpty());
}

// Compares a marked copy of picture 3 with an unmarked one, before and after the picture gets a
// creator.
TEST_F(ImageCopyTest, TheWatermarkIsThePicturesOwnCreator) {
    // "%F" alone: a picture without a creator gets no mark, one with a creator does.
    CImageParams marked{.compressOn = 1,
                        .compressQuality = 100,
                        .signOn = 1,
                        .sign = "%F",
                        .signPos = 4,
                        .color = 0xFFFFFF,
                        .signAlpha = 100};
    marked.font.height = -14;
    marked.font.faceName = "DejaVu Sans";
    // Encoded with the same quality as the marked copy, so that a difference can come only from
    // the mark.
    const CImageParams plain{.compressOn = 1, .compressQuality = 100};
    const auto copyOf = [this](const CImageParams& params) {
        // A same.jpg from the call before would block the new copy and be loaded in its place.
        QDir(m_target).removeRecursively();
        EXPECT_TRUE(Copy(params, false, false, {3}));
        return QImage(m_target + "/same.jpg");
    };
    const QImage reference = copyOf(plain);
    // Two null images compare equal, so without this the next check could pass with no copy at
    // all.
    ASSERT_FALSE(reference.isNull());
    EXPECT_EQ(copyOf(marked), reference);
    // The next run picks up the creator from the database, so the same settings now give a mark.
    Exec("UPDATE Tbl_Bild SET BI_Creator = 'Anna' WHERE BI_Nr = 3");
    const QImage signedCopy = copyOf(marked);
    // Images of different sizes are unequal too. With the sizes equal, the pixels are the reason
    // for the difference below.
    EXPECT_EQ(signedCopy.size(), reference.size());
    EXPECT_NE(signedCopy, reference);
}

// Clicks "Abbrechen" in the first progress window that shows.
class CCancelProgress : public QObject {
  public:
    // The copy keeps the test's own code waiting, so the progress window has to be found from
    // inside the event processing. A timer with interval 0 fires whenever the event loop has
    // nothing else to do, and each time it looks through the top-level windows.
    CCancelProgress() {
        m_timer.setInterval(0);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget* widget : QApplication::topLevelWidgets()) {
                // A progress window that is not visible yet is passed over, and the timer tries
                // again.
                if (auto* progress = qobject_cast<CDiaStatusBreak*>(widget);
                    progress && progress->isVisible()) {
                    test::Click(*progress, DlgCDiaStatusBreak::ButtonAbbrechen);
                    // One click is enough; a timer still running would press the button in a later
                    // progress window too.
                    m_timer.stop();
                }
            }
        });
        m_timer.start();
    }

  private:
    // Ends with the object, so the search lasts no longer than the scope that holds it.
    QTimer m_timer;
};

class ImageCopyDialogTest : public ImageCopyTest {
  protected:
    // Opens the dialog modally and runs the script while it is open; each script here ends by
    // clicking IDCANCEL to close it.
    int Run(const std::function<void(CDialogBase&)>& script, std::vector<qint32> pictures = {}) {
        // The store is shared, so settings saved in one call are what the next dialog of the same
        // test starts with.
        CDiaImageCopy dialog(m_path, appData.GetSettingsStore());
        dialog.SetPictureList(pictures.empty() ? Rows() : std::move(pictures));
        return test::RunModal(dialog, script);
    }
    // Reaches the checks and the saving without the Copy button, so no picture is copied. The cast
    // holds because Run opens no other dialog class.
    static bool CheckAndSave(CDialogBase& d) { return static_cast<CDiaImageCopy&>(d).CheckAndSave(); }
    static bool Enabled(CDialogBase& d, int id) { return d.GetDlgItem(id)->isEnabled(); }
    // Everything on, with values that pass, into the empty target.
    void PutPassingValues(CDialogBase& d) const {
        d.SetDlgItemText(D::Folder, m_target);
        // Clicked as the user would, so that the groups' fields are enabled and can take the focus.
        for (const int box : {D::Resize, D::Sign, D::Sharpen, D::Compress}) {
            // A click toggles, and a box may already be on from saved settings, so only those that
            // are off are clicked.
            if (!d.IsDlgButtonChecked(box)) test::Click(d, box);
        }
        // The unsharp fields count only in this mode; with another one their values are not
        // checked.
        test::Click(d, D::SharpenCustom);
        d.SetDlgItemText(D::MaxSize, "640");
        d.SetDlgItemText(D::SignText, "(c) %F");
        d.SetDlgItemText(D::Alpha, "40");
        d.SetDlgItemText(D::Radius, "5");
        d.SetDlgItemText(D::Amount, "0.5");
        d.SetDlgItemText(D::Threshold, "40");
        d.SetDlgItemText(D::Quality, "90");
    }
    // With these off the files are copied as they lie, so the WebP keeps its own ending, which the
    // tests below look for.
    static void AllOff(CDialogBase& d) {
        for (const int box : {D::Resize, D::Sign, D::Sharpen, D::Compress, D::FlipRotate})
            d.CheckDlgButton(box, false);
    }
};

TEST_F(ImageCopyDialogTest, AFreshProfilesValuesPassTheirOwnChecks) {
    Run([this](CDialogBase& d) {
        test::ExpectControlsInside(d);
        // The template holds every image option control the CD-ROM export's has, under the same ids.
        const CImageOptionIds ids = CImageOptionIds::Standard();
        std::vector<int> shared = {ids.resize,     ids.maxSize,    ids.sign,        ids.signText,
                                   ids.fontButton, ids.fontSample, ids.colorButton, ids.colorSwatch,
                                   ids.alpha,      ids.sharpen,    ids.radius,      ids.amount,
                                   ids.threshold,  ids.compress,   ids.quality};
        for (const auto* group :
             {&ids.resizeLabels, &ids.signLabels, &ids.unsharpLabels, &ids.compressLabels})
            shared.insert(shared.end(), group->begin(), group->end());
        shared.insert(shared.end(), ids.positions.begin(), ids.positions.end());
        shared.insert(shared.end(), ids.sharpenModes.begin(), ids.sharpenModes.end());
        for (const int id : shared) EXPECT_NE(d.GetDlgItem(id), nullptr) << id;
        // Resize on with 300, turning on, the watermark with its empty text off; the rest off.
        EXPECT_TRUE(d.IsDlgButtonChecked(D::Resize));
        EXPECT_EQ(d.GetDlgItemText(D::MaxSize), "300");
        EXPECT_TRUE(d.IsDlgButtonChecked(D::FlipRotate));
        EXPECT_FALSE(d.IsDlgButtonChecked(D::Sign));
        EXPECT_EQ(d.GetDlgItemText(D::SignText), "");
        EXPECT_FALSE(d.IsDlgButtonChecked(D::FilenameBildNr));
        EXPECT_FALSE(Enabled(d, D::SharpenNormal));
        EXPECT_FALSE(Enabled(d, D::Quality));
        EXPECT_EQ(d.Item<QLabel>(D::FontSample)->font().family(), "Arial");
        test::SaveScreenshot(&d, "CDiaImageCopy");
        // This folder exists and is empty, so the check asks nothing about it.
        d.SetDlgItemText(D::Folder, m_target);
        EXPECT_TRUE(CheckAndSave(d));
        // Switched on without a text, the watermark is asked for.
        test::Click(d, D::Sign);
        EXPECT_FALSE(CheckAndSave(d));
        EXPECT_EQ(d.focusWidget(), d.GetDlgItem(D::SignText));
        test::Click(d, IDCANCEL);
    });
    // One message for two checks: the first one passed without a word.
    EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgWatermarkMissing)});
    EXPECT_EQ(Files(m_target), QStringList{});
    // The passing check wrote the folder to the settings, although the dialog was then left with
    // Cancel.
    EXPECT_EQ(appData.GetSettingsStore().GetString(COptionCdrom::Section(1), "Folder"), m_target);
}

// Each case starts from passing values and changes some of them. Where two groups are wrong, the
// single message shows which is checked first: edge before watermark text, transparency before
// quality, quality before sharpening, values before folder. The edge is tried on both sides of its
// limits: 99 and 10001 fail, 100 and 10000 pass.
TEST_F(ImageCopyDialogTest, ChecksTheValuesInUseInOrderWithTheFocusOnTheFault) {
    const struct {
        const char* name;
        std::function<void(CDialogBase&)> change;
        bool passes;
        QStringList boxes;
        // 0 stands for a case in which the focus is not looked at.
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
        {"edge 100 with blanks", [](CDialogBase& d) { d.SetDlgItemText(D::MaxSize, " 100 "); }, true, {}, 0},
        {"edge 10000", [](CDialogBase& d) { d.SetDlgItemText(D::MaxSize, "10000"); }, true, {}, 0},
        {"edge before the watermark",
         [](CDialogBase& d) {
             d.SetDlgItemText(D::MaxSize, "");
             d.SetDlgItemText(D::SignText, "");
         },
         false,
         {LoadString(608)},
         D::MaxSize},
        {"transparency 101 before the quality",
         [](CDialogBase& d) {
             d.SetDlgItemText(D::Alpha, "101");
             d.SetDlgItemText(D::Quality, "101");
         },
         false,
         {LoadString(955)},
         D::Alpha},
        {"quality 101 before the sharpening",
         [](CDialogBase& d) {
             d.SetDlgItemText(D::Quality, "101");
             d.SetDlgItemText(D::Radius, "2");
         },
         false,
         {LoadString(958)},
         D::Quality},
        {"unsharp values all said",
         [](CDialogBase& d) {
             // Within the unsharp group the checks do not stop at the first fault: each of the
             // three values raises its own message, and the focus ends on the last.
             d.SetDlgItemText(D::Radius, "2");
             d.SetDlgItemText(D::Amount, "6");
             d.SetDlgItemText(D::Threshold, "256");
         },
         false,
         {LoadString(1104), LoadString(1105), LoadString(Str::MsgThresholdRange)},
         D::Threshold},
        {"unsharp values of another mode are not checked",
         [](CDialogBase& d) {
             d.CheckDlgButton(D::SharpenMore, true);
             d.SetDlgItemText(D::Radius, "1");
         },
         true,
         {},
         0},
        {"switched-off groups are not checked",
         [](CDialogBase& d) {
             AllOff(d);
             for (const int edit : {D::MaxSize, D::SignText, D::Alpha, D::Radius, D::Quality})
                 d.SetDlgItemText(edit, "");
         },
         true,
         {},
         0},
        {"the folder after the values",
         [](CDialogBase& d) {
             d.SetDlgItemText(D::Folder, "relative");
             d.SetDlgItemText(D::Quality, "101");
         },
         false,
         {LoadString(958)},
         D::Quality},
        {"an invalid folder",
         [](CDialogBase& d) { d.SetDlgItemText(D::Folder, ""); },
         false,
         {LoadString(611)},
         D::Folder},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops boxes left from before, so that each case is compared with its own only.
        TakeBoxes();
        Run([&](CDialogBase& d) {
            // Needed for each case, because one that passed has saved its settings and the next
            // dialog opens with them, for instance with all groups off.
            PutPassingValues(d);
            c.change(d);
            EXPECT_EQ(CheckAndSave(d), c.passes);
            if (c.focus != 0) {
                EXPECT_EQ(d.focusWidget(), d.GetDlgItem(c.focus));
            }
            test::Click(d, IDCANCEL);
        });
        EXPECT_EQ(TakeBoxes(), c.boxes);
    }
}

// Cancel at either question about a full folder ends the attempt with nothing copied. No at either
// one copies beside the old files, and only Yes to both removes them.
TEST_F(ImageCopyDialogTest, AsksAboutTheTargetFolderAndEmptiesItOnlyAfterTwoYes) {
    // Lies inside the target, so creating it must leave the old file beside it alone.
    const QString missing = m_target + "/new";
    const struct {
        const char* name;
        QString folder;
        std::vector<int> answers;
        bool passes;
        QStringList boxes;
        bool oldFileStays;
    } cases[] = {
        {"missing, No", missing, {IDNO}, false, {LoadString(Str::AskCreateTargetFolder)}, true},
        {"missing, Yes", missing, {IDYES}, true, {LoadString(Str::AskCreateTargetFolder)}, true},
        {"full, Cancel", m_target, {IDCANCEL}, false, {LoadString(Str::AskClearTargetFolder)}, true},
        {"full, No", m_target, {IDNO}, true, {LoadString(Str::AskClearTargetFolder)}, true},
        {"full, Yes then Cancel",
         m_target,
         {IDYES, IDCANCEL},
         false,
         {LoadString(Str::AskClearTargetFolder), LoadString(Str::AskClearTargetFolderSure).arg(m_target)},
         true},
        {"full, Yes then No",
         m_target,
         {IDYES, IDNO},
         true,
         {LoadString(Str::AskClearTargetFolder), LoadString(Str::AskClearTargetFolderSure).arg(m_target)},
         true},
        {"full, Yes then Yes",
         m_target,
         {IDYES, IDYES},
         true,
         {LoadString(Str::AskClearTargetFolder), LoadString(Str::AskClearTargetFolderSure).arg(m_target)},
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(m_target).removeRecursively();
        // The target holds just a subfolder and no file of its own, and still counts as full.
        test::WriteFile(m_target + "/old/file.jpg", "old");
        TakeBoxes();
        // Queued beforehand, because the questions come up while the click on Copy is still
        // running.
        for (const int answer : c.answers) services.messageBoxes.Answer(answer);
        Run([&](CDialogBase& d) {
            AllOff(d);
            d.SetDlgItemText(D::Folder, c.folder);
            test::Click(d, D::Copy);
            test::Click(d, IDCANCEL);
        });
        QStringList boxes = TakeBoxes();
        // A copy that ran ends with its own message.
        if (c.passes && !boxes.isEmpty()) boxes.removeLast();
        EXPECT_EQ(boxes, c.boxes);
        EXPECT_EQ(QFileInfo::exists(m_target + "/old/file.jpg"), c.oldFileStays);
        // The copy ran in exactly the cases that pass, and scan.webp in the chosen folder shows
        // it.
        EXPECT_EQ(QFileInfo::exists(c.folder + "/scan.webp"), c.passes);
        // Emptying takes the contents; the folder itself is there afterwards.
        EXPECT_TRUE(QDir(m_target).exists());
    }
}

TEST_F(ImageCopyDialogTest, SaysSuccessOnlyWhenEveryFileWasCopiedAndCancelEndsWith786) {
    test::CRecordingHub hub;
    Run(
        [&](CDialogBase& d) {
            AllOff(d);
            d.SetDlgItemText(D::Folder, m_target);
            d.CheckDlgButton(D::FilenameBildNr, true);
            test::Click(d, D::Copy);
            // The dialog stays open with its buttons back.
            for (const int id :
                 {static_cast<int>(D::Copy), static_cast<int>(IDCANCEL), static_cast<int>(D::Browse)})
                EXPECT_TRUE(Enabled(d, id)) << id;
            // With the focus on the dialog itself, F1 does not go to a field or button first.
            d.setFocus();
            QTest::keyClick(&d, Qt::Key_F1);
            test::Click(d, IDCANCEL);
        },
        {2, 5});
    // The only box is the final message, as the empty target raised no question.
    EXPECT_EQ(TakeBoxes(), QStringList{LoadString(Str::MsgImageCopyDone)});
    EXPECT_EQ(Files(m_target), (QStringList{"N-2.jpg", "N-5.webp"}));
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{75});

    // The settings of that copy were saved; every picture now, into a second folder.
    const QString second = m_target + "/second";
    Run([&](CDialogBase& d) {
        EXPECT_TRUE(d.IsDlgButtonChecked(D::FilenameBildNr));
        EXPECT_FALSE(d.IsDlgButtonChecked(D::Resize));
        d.SetDlgItemText(D::Folder, second);
        // The folder does not exist yet, so the question about creating it comes first and takes
        // this Yes.
        services.messageBoxes.Answer(IDYES);
        test::Click(d, D::Copy);
        test::Click(d, IDCANCEL);
    });
    QStringList boxes = TakeBoxes();
    // The question and the final message; the check below reads index 1 and must not run with
    // fewer.
    ASSERT_EQ(boxes.size(), 2);
    // Pictures 4 and 6 fail, which makes the count 2. Picture 6 is called N-6.jpg here, by its
    // number, where a run naming by file says lost.jpg.
    EXPECT_EQ(boxes[1], LoadString(Str::MsgImageCopyProblems)
                            .arg(2)
                            .arg(QStringList{
                                LoadString(Str::CopyProblemSourceMissing).arg(m_files + "/medium/gone.jpg"),
                                LoadString(Str::CopyProblemMedium).arg("N-6.jpg", "9")}
                                     .join("\n")));
    EXPECT_EQ(Files(second), (QStringList{"N-1.jpg", "N-2.jpg", "N-3.jpg", "N-5.webp"}));

    // Cancel as soon as the progress shows: the first picture is finished, then 786.
    const QString third = m_target + "/third";
    Run([&](CDialogBase& d) {
        d.SetDlgItemText(D::Folder, third);
        services.messageBoxes.Answer(IDYES);
        // Has to exist before the click, since the click does not return until the copy is over.
        const CCancelProgress cancel;
        test::Click(d, D::Copy);
        test::Click(d, IDCANCEL);
    });
    boxes = TakeBoxes();
    ASSERT_EQ(boxes.size(), 2);
    EXPECT_EQ(boxes[1], LoadString(Str::MsgOperationCancelled));
    // Picture 2 is the first one of medium 0. Its name by number still comes from the settings
    // saved by the first copy.
    EXPECT_EQ(Files(third), QStringList{"N-2.jpg"});
}

}  // namespace
}  // namespace zv::image_copy_test
