/*
 * Runs the two option pages that ask for folders, one for pictures and one for thumbnails, and
 * checks their messages, focus, created folders and stored settings. A script passed to RunModal
 * acts as the user while the page is open; the tests then read the options and the settings store.
 * Message boxes are answered by a test service, with Yes unless another answer was queued, and
 * TakeBoxes returns and clears what was shown. A refused page stays open, so such scripts must end
 * with Cancel or with an OK that succeeds.
 */
#include <QDir>
#include <QFileInfo>

#include "CDiaOptionPath.h"
#include "CDiaOptionThumb.h"
#include "DialogChecks.h"
#include "DlgCDiaDirSelect.h"
#include "DlgCDiaOptionPath.h"
#include "DlgCDiaOptionThumb.h"
#include "OptionPageFixture.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::OptionPageTest;
using Boxes = std::vector<std::pair<QString, QString>>;

const QString kNoDrive =
    QStringLiteral("Das Laufwerk existiert nicht oder es ist kein Datenträger eingelegt.");
const QString kInvalid = QStringLiteral("Der erfasste Verzeichnisname enthält ungültige Zeichen.");
// The two pages word their question differently, down to the blanks before the punctuation, so
// each needs its own constant.
const QString kCreatePicture =
    QStringLiteral("Das Verzeichnis existiert nicht.\nSoll das Verzeichnis erzeugt werden ?");
const QString kCreateThumb =
    QStringLiteral("Das definierte Verzeichnis existiert nicht !\nSoll das Verzeichnis erzeugt werden?");
const QString kNotice = QStringLiteral(
    "Änderungen für Grösse und Qualität werden ab dem Import des nächsten digitalen Bildes aktiv.\nMit dem "
    "Menupunkt 'Tools / Vorschaubilder...' können fehlende Vorschaubilder erzeugt werden.");
const QString kFrage = QStringLiteral("Frage");
const QString kInformation = QStringLiteral("Information");

class PictureFoldersPage : public OptionPageTest {
  protected:
    PictureFoldersPage() : base(test::MakeTempFolder(QStringLiteral("bilder"))) {}
    QString base;
};

// The second folder is wrong in all cases too, yet one box is expected: the check stops at the
// first folder that is refused.
TEST_F(PictureFoldersPage, RefusedFolderKeepsThePageOpenAndFolderTwoIsNotChecked) {
    struct Case {
        QString folder1;
        Boxes boxes;
    };
    const Case cases[] = {
        {QStringLiteral("/zv_kein_laufwerk/bilder"), {{kNoDrive, QString()}}},
        {base + QStringLiteral("/was?"), {{kInvalid, QString()}}},
        {QString(), {{QStringLiteral("Ein Pfad muss erfasst werden !"), QString()}}},
    };
    for (const Case& c : cases) {
        CDiaOptionPath page;
        test::RunModal(page, [&](CDialogBase& d) {
            SetText(d, DlgCDiaOptionPath::EditFolder1, c.folder1);
            SetText(d, DlgCDiaOptionPath::EditFolder2, QStringLiteral("/zv_kein_laufwerk/zwei"));
            Click(d, 1);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(TakeBoxes(), c.boxes) << c.folder1.toStdString();
            // Focus goes to 1585 when the first folder is at fault; the next test expects 1451 for
            // the second one.
            EXPECT_EQ(FocusId(d), 1585);
            Click(d, 2);
        });
    }
    EXPECT_TRUE(StoredKeys().empty());
}

TEST_F(PictureFoldersPage, MissingFolderIsCreatedOnYesAndRefusedOnNo) {
    // Two levels are missing, "neu" and "2024", so creating the folder has to create its parent as
    // well.
    const QString missing = base + QStringLiteral("/neu/2024");
    // This No serves the first question only.
    services.messageBoxes.Answer(IDNO);
    CDiaOptionPath page;
    test::RunModal(page, [&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaOptionPath"));
        SetText(d, DlgCDiaOptionPath::EditFolder1, base);
        SetText(d, DlgCDiaOptionPath::EditFolder2, missing);
        Click(d, 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(TakeBoxes(), (Boxes{{kCreatePicture, kFrage}}));
        EXPECT_EQ(FocusId(d), 1451);
        // Checked before the second OK click, as that click does create the folder.
        EXPECT_FALSE(QFileInfo(missing).isDir());
        Click(d, 1);  // the next question is answered Yes
    });
    EXPECT_TRUE(QFileInfo(missing).isDir());
    CDataOptions& options = appData.GetDataOptions();
    EXPECT_EQ(options.GetPathPic1(), base);
    EXPECT_EQ(options.GetPathPic2(), missing);
    EXPECT_EQ(appData.GetSettingsStore().GetString(QStringLiteral("Options"), QStringLiteral("PathPic2")),
              missing);
    // The whole map is compared: this page may store its two paths and nothing else.
    EXPECT_EQ(StoredKeys(),
              (std::map<QString, QStringList>{
                  {QStringLiteral("Options"), {QStringLiteral("PathPic1"), QStringLiteral("PathPic2")}}}));
}

TEST_F(PictureFoldersPage, FolderThatCannotBeCreatedIsRefused) {
    // A plain file stands where a parent directory would be needed, so creating the folder fails
    // whatever rights the test runs with.
    const QString file = base + QStringLiteral("/datei");
    test::WriteFile(file, "x");
    CDiaOptionPath page;
    test::RunModal(page, [&](CDialogBase& d) {
        SetText(d, DlgCDiaOptionPath::EditFolder1, file + QStringLiteral("/unter"));
        Click(d, 1);
        EXPECT_TRUE(d.isVisible());
        // The question is answered Yes here, so the failed attempt adds a second box after it.
        EXPECT_EQ(TakeBoxes(),
                  (Boxes{{kCreatePicture, kFrage},
                         {QStringLiteral("Das Verzeichnis konnte nicht erzeugt werden."), QString()}}));
        Click(d, 2);
    });
    EXPECT_TRUE(StoredKeys().empty());
}

TEST_F(PictureFoldersPage, FolderPickerPutsItsChoiceIntoTheEdit) {
    QDir().mkpath(base + QStringLiteral("/gewaehlt"));
    appData.GetDataOptions().SetPathPic1(base);
    CDiaOptionPath page;
    test::RunModal(page, [&](CDialogBase& d) {
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionPath::EditFolder1), base);
        // The script for the picker is registered before the click, because the click opens the
        // picker as a modal dialog and does not return until it is closed.
        test::WhenModal([&](CDialogBase& picker) {
            picker.SetDlgItemText(DlgCDiaDirSelect::Edit, base + QStringLiteral("/gewaehlt"));
            Click(picker, 1);
        });
        Click(d, DlgCDiaOptionPath::ButtonFolder1);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionPath::EditFolder1), base + QStringLiteral("/gewaehlt"));
        // Cancelling the picker must leave the edit as it was, which here means empty, since only
        // the first path was set.
        test::WhenModal([&](CDialogBase& picker) { Click(picker, 2); });
        Click(d, DlgCDiaOptionPath::ButtonFolder2);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionPath::EditFolder2), QString());
        Click(d, 2);
    });
}

// The option starts with a folder that exists, so pressing OK on an unchanged page raises no
// question about creating it.
class ThumbnailPage : public OptionPageTest {
  protected:
    ThumbnailPage() : folder(test::MakeTempFolder(QStringLiteral("preview"))) {
        appData.GetOptionThumb().SetFolder(folder);
    }

    int Run(const std::function<void(CDialogBase&)>& script) {
        CDiaOptionThumb page;
        // The page works on the option object of the application data. What one run stores with OK
        // is therefore the starting point of the next run in the same test.
        page.SetOption(&appData.GetOptionThumb());
        return test::RunModal(page, script);
    }

    QString folder;
};

TEST_F(ThumbnailPage, ShowsItsSettingsAndGreysOutWhatNeedsThumbnailsButStillStoresIt) {
    COptionThumb& option = appData.GetOptionThumb();
    Run([&](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaOptionThumb"));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionThumb::EditFolder), folder);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionThumb::EditSize), QStringLiteral("150"));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionThumb::RadioMittel));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionThumb::CheckOn));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionThumb::CheckOriginalFirst));
        // This click switches thumbnails off, and the page reacts by disabling the controls listed
        // below. The folder edit and its button stay usable.
        Click(d, DlgCDiaOptionThumb::CheckOn);
        for (const int id : {1834, 1831, 1835, 1836, 1832, 1833, 1660, 1841}) {
            EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << id;
        }
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaOptionThumb::EditFolder)->isEnabled());
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaOptionThumb::ButtonFolder)->isEnabled());
        // These values are set while thumbnails are off and their controls greyed out. OK must
        // still read and store them.
        SetText(d, DlgCDiaOptionThumb::EditSize, QStringLiteral("300"));
        d.CheckDlgButton(DlgCDiaOptionThumb::RadioTief, true);
        d.CheckDlgButton(DlgCDiaOptionThumb::CheckOriginalFirst, false);
        Click(d, 1);
    });
    // Size and quality did change, but no notice is due because thumbnails are off.
    EXPECT_TRUE(TakeBoxes().empty());
    EXPECT_EQ(option.GetOn(), 0);
    EXPECT_EQ(option.GetSize(), 300);
    // The choice RadioTief is stored as quality 2.
    EXPECT_EQ(option.GetQuality(), 2);
    EXPECT_EQ(option.GetOriginalFirst(), 0);
    const auto keys = StoredKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys.begin()->first, QStringLiteral("Thumb"));
}

TEST_F(ThumbnailPage, NoticeOnlyWhenThumbnailsAreOnAndTheirShapeChanged) {
    struct Case {
        const char* name;
        std::function<void(CDialogBase&)> change;
        bool notice;
    };
    // The cases build on each other through the shared option. The size goes from 150 to 200, then
    // the quality changes, then 250 is stored with thumbnails off and no notice appears. The last
    // case changes nothing but the switch, and going from off to on is enough for a notice.
    const Case cases[] = {
        {"nothing", [](CDialogBase&) {}, false},
        {"size",
         [](CDialogBase& d) { d.SetDlgItemText(DlgCDiaOptionThumb::EditSize, QStringLiteral("200")); }, true},
        {"quality", [](CDialogBase& d) { d.CheckDlgButton(DlgCDiaOptionThumb::RadioHoch, true); }, true},
        {"switched off",
         [](CDialogBase& d) {
             d.SetDlgItemText(DlgCDiaOptionThumb::EditSize, QStringLiteral("250"));
             d.CheckDlgButton(DlgCDiaOptionThumb::CheckOn, false);
         },
         false},
        {"switched on again", [](CDialogBase& d) { d.CheckDlgButton(DlgCDiaOptionThumb::CheckOn, true); },
         true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Run([&](CDialogBase& d) {
                      c.change(d);
                      Click(d, 1);
                  }),
                  IDOK)
            << c.name;
        // The conditional operator needs the same type on both sides, hence the explicit empty
        // Boxes.
        EXPECT_EQ(TakeBoxes(), (c.notice ? Boxes{{kNotice, kInformation}} : Boxes{})) << c.name;
    }
}

TEST_F(ThumbnailPage, FolderIsStoredWithoutBlanksAndTrailingSeparator) {
    Run([&](CDialogBase& d) {
        // Blanks stand after the separator as well. They have to be removed first, or the
        // separator would not be at the end and would stay in the stored path.
        SetText(d, DlgCDiaOptionThumb::EditFolder, QStringLiteral("  ") + folder + QStringLiteral("/  "));
        Click(d, 1);
    });
    EXPECT_EQ(appData.GetOptionThumb().GetFolder(), folder);
    EXPECT_EQ(appData.GetSettingsStore().GetString(QStringLiteral("Thumb"), QStringLiteral("Folder")),
              folder);
}

TEST_F(ThumbnailPage, RefusalsNameTheirProblemAndFocusTheirControl) {
    struct Case {
        QString folder;
        QString size;
        Boxes boxes;
        int focus;
    };
    const QString zelvoria = QStringLiteral("Zelvoria4");
    // Faults in the size put the focus on 1831, faults in the folder on 1450. The value 99 lies
    // just below the lower limit of 100. The number messages carry a different title from the
    // folder messages, so the title is part of each case.
    const Case cases[] = {
        {folder, QStringLiteral("abc"), {{QStringLiteral("Geben Sie eine ganze Zahl ein."), zelvoria}}, 1831},
        {folder,
         QStringLiteral("99"),
         {{QStringLiteral("Geben Sie eine ganze Zahl zwischen 100 und 500 ein."), zelvoria}},
         1831},
        {QStringLiteral("   "),
         QStringLiteral("150"),
         {{QStringLiteral("Ein Pfad muss erfasst werden !"), kInformation}},
         1450},
        {QStringLiteral("/zv_kein_laufwerk/p"), QStringLiteral("150"), {{kNoDrive, kInformation}}, 1450},
        {folder + QStringLiteral("/a|b"), QStringLiteral("150"), {{kInvalid, kInformation}}, 1450},
    };
    for (const Case& c : cases) {
        Run([&](CDialogBase& d) {
            SetText(d, DlgCDiaOptionThumb::EditFolder, c.folder);
            SetText(d, DlgCDiaOptionThumb::EditSize, c.size);
            Click(d, 1);
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(TakeBoxes(), c.boxes) << c.folder.toStdString() << " " << c.size.toStdString();
            EXPECT_EQ(FocusId(d), c.focus);
            Click(d, 2);
        });
    }
    // Neither the refused OK nor the Cancel after it may leave a trace in the store or in the
    // option.
    EXPECT_TRUE(StoredKeys().empty());
    EXPECT_EQ(appData.GetOptionThumb().GetFolder(), folder);
}

// The thumbnail switch and the folder button read the page first: a bad size stops them.
TEST_F(ThumbnailPage, SwitchAndFolderButtonRefuseABadSizeAndChangeNothing) {
    const QString zelvoria = QStringLiteral("Zelvoria4");
    for (const int button : {1586, 1830}) {
        Run([&](CDialogBase& d) {
            // 600 is a whole number but above the limit of 500, so the range message is expected
            // and not the one for text that is no number.
            SetText(d, DlgCDiaOptionThumb::EditSize, QStringLiteral("600"));
            Click(d, button);
            EXPECT_EQ(
                TakeBoxes(),
                (Boxes{{QStringLiteral("Geben Sie eine ganze Zahl zwischen 100 und 500 ein."), zelvoria}}))
                << button;
            EXPECT_EQ(FocusId(d), 1831) << button;
            // A click flips a check box before the page can object, so after a refusal the mark
            // must be back on and the dependent controls still enabled.
            EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaOptionThumb::CheckOn)) << button;
            EXPECT_TRUE(d.GetDlgItem(DlgCDiaOptionThumb::RadioHoch)->isEnabled()) << button;
            EXPECT_EQ(d.GetDlgItemText(DlgCDiaOptionThumb::EditFolder), folder) << button;
            Click(d, 2);
        });
    }
    EXPECT_TRUE(StoredKeys().empty());
}

TEST_F(ThumbnailPage, MissingFolderAsksAndIsCreatedOnlyOnYes) {
    const QString missing = folder + QStringLiteral("/neu");
    // The first question gets No, and the second OK click gets the usual Yes.
    services.messageBoxes.Answer(IDNO);
    Run([&](CDialogBase& d) {
        SetText(d, DlgCDiaOptionThumb::EditFolder, missing);
        Click(d, 1);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(TakeBoxes(), (Boxes{{kCreateThumb, kFrage}}));
        EXPECT_FALSE(QFileInfo(missing).exists());
        Click(d, 1);
    });
    EXPECT_TRUE(QFileInfo(missing).isDir());
    // The question appears again because the first one was already taken from the record. The
    // notice follows it, since the folder counts among the things that shape thumbnails and they
    // are switched on.
    EXPECT_EQ(TakeBoxes(), (Boxes{{kCreateThumb, kFrage}, {kNotice, kInformation}}));
    EXPECT_EQ(appData.GetOptionThumb().GetFolder(), missing);
}

}  // namespace
}  // namespace zv
