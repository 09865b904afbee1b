/*
 * Drives the five-page gallery wizard the way a user would and checks titles, messages, focus,
 * swatches, the finished gallery and the stored settings. Open shows the wizard modally and hands
 * it to a script, which ends by closing it with the last page's button or with Cancel. Answers for
 * message, file and colour dialogs have to be queued before the click that brings the dialog up.
 * Values are saved page by page as a page is left, so Saved can look at the store while the wizard
 * is still open.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QTimer>
#include <functional>

#include "CDiaHTML.h"
#include "CDiaHTMLStep1.h"
#include "CDiaHTMLStep2.h"
#include "CDiaHTMLStep3.h"
#include "CDiaHTMLStep4.h"
#include "CDiaHTMLStep5.h"
#include "CDiaStatusBreak.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "DlgCDiaHTMLStep1.h"
#include "DlgCDiaHTMLStep2.h"
#include "DlgCDiaHTMLStep3.h"
#include "DlgCDiaHTMLStep4.h"
#include "DlgCDiaHTMLStep5.h"
#include "DlgCDiaStatusBreak.h"
#include "FontColor.h"
#include "RecordingHub.h"
#include "StringIds.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"
#include "WebGalleryFixture.h"
#include "WinTypes.h"

namespace zv::test {
namespace {

// The same button ends the wizard: on the last page it carries the finish text, and a click on it
// closes the dialog with IDOK.
constexpr int kNext = CWizardFrame::kNextButton;
constexpr int kBack = CWizardFrame::kBackButton;
namespace P1 = DlgCDiaHTMLStep1;
namespace P2 = DlgCDiaHTMLStep2;
namespace P3 = DlgCDiaHTMLStep3;
namespace P4 = DlgCDiaHTMLStep4;

class WebGalleryWizard : public WebGalleryFixture {
  protected:
    // Builds a new wizard for each call on the test's one settings store, so it starts with
    // whatever an earlier call saved. The pictures and the program folder have to be set before
    // the dialog runs, since the script may start the generator. Returns the dialog's result.
    int Open(const std::vector<qint32>& pictures, const std::function<void(CDiaHTML&)>& script) {
        CDiaHTML wizard(m_path, appData.GetSettingsStore());
        wizard.SetPictureList(pictures);
        wizard.SetProgramFolder(QStringLiteral(ZV_PROGRAM_FOLDER));
        // RunModal passes the dialog on as its base class; the cast is valid because it is the
        // very wizard created above.
        return RunModal(wizard, [&](CDialogBase& d) { script(static_cast<CDiaHTML&>(d)); });
    }
    // Loads from the store anew each time, so it shows what the pages have really saved and not
    // what the open wizard merely holds in its fields.
    COptionHTML Saved() {
        COptionHTML saved;
        saved.Load(appData.GetSettingsStore());
        return saved;
    }
    // Hands out the messages shown since the last call and forgets them, so each check sees only
    // what the latest clicks caused. The texts are fetched before Clear, which would lose them.
    QStringList Boxes() {
        QStringList texts = services.messageBoxes.Texts();
        services.messageBoxes.Clear();
        return texts;
    }

    // Records the help requests that F1 sends, so a test can read the topic from the arguments.
    CRecordingHub m_hub;
};

TEST_F(WebGalleryWizard, WalksThePagesAndMakesTheGallery) {
    // Twelve pictures make two pages, so the result text and the files can show that the run went
    // past the first page.
    const std::vector<qint32> list = AddPictures(12);
    QStringList titles;
    std::vector<int> topics;
    QStringList visible;
    QString result;
    const int answer = Open(list, [&](CDiaHTML& wizard) {
        // Called once on each of the five pages, which gives one title and one topic per page in
        // walking order.
        const auto look = [&] {
            titles << wizard.windowTitle();
            QTest::keyClick(&wizard, Qt::Key_F1);
            topics.push_back(m_hub.ArgumentsOf(UM_SHOW_HELP).back());
            // CurrentPage counts from 0 while the screenshots are numbered from 1; the limit of 4
            // keeps the last number at 5.
            SaveScreenshot(&wizard, QStringLiteral("CDiaHTML-%1").arg(std::min(wizard.CurrentPage(), 4) + 1));
        };
        EXPECT_EQ(wizard.GetDlgItemText(kNext), QStringLiteral("Weiter  >"));
        EXPECT_EQ(wizard.GetDlgItemText(kBack), QStringLiteral("<  Zur\u00fcck"));
        look();
        wizard.Step1()->SetDlgItemText(P1::Folder, m_gallery);
        Click(wizard, kNext);
        look();
        // Back and forth once, to see that the page index and the title follow. look is not called
        // here, or the first title would be in the list twice.
        Click(wizard, kBack);
        EXPECT_EQ(wizard.CurrentPage(), 0);
        EXPECT_EQ(wizard.windowTitle(), LoadString(Str::TitleGallery1));
        Click(wizard, kNext);
        wizard.Step2()->SetDlgItemText(P2::Number, QStringLiteral("7"));
        wizard.Step2()->SetDlgItemText(P2::Title, QStringLiteral("Sommer"));
        Click(*wizard.Step2(), P2::ShowCopyright);
        Click(wizard, kNext);
        look();
        Click(wizard, kNext);
        look();
        // Leaving page 4 starts the generator, and the click returns only after the run is over.
        // The next look therefore already sees the result page.
        Click(wizard, kNext);
        look();
        EXPECT_TRUE(wizard.IsFinished());
        // Once the gallery is made there is nothing left to cancel or go back to, so of the three
        // buttons only the one that finishes may be visible.
        for (int id : {int{IDCANCEL}, kBack, kNext})
            if (wizard.GetDlgItem(id)->isVisible()) visible << wizard.GetDlgItemText(id);
        // Read before the next click, which closes the wizard.
        result = wizard.Step5()->GetDlgItemText(DlgCDiaHTMLStep5::Result);
        Click(wizard, kNext);
    });
    EXPECT_EQ(answer, IDOK);
    EXPECT_EQ(titles, (QStringList{LoadString(Str::TitleGallery1), LoadString(Str::TitleGallery2),
                                   LoadString(Str::TitleGallery3), LoadString(Str::TitleGallery4),
                                   LoadString(Str::TitleGallery5)}));
    // One help topic for each page, 76 for the first to 80 for the fifth.
    EXPECT_EQ(topics, (std::vector<int>{76, 77, 78, 79, 80}));
    EXPECT_EQ(visible, QStringList{LoadString(Str::ButtonFinish)});
    // The field shows the lines, whatever it makes of their CR LF.
    EXPECT_EQ(result.replace(QLatin1String("\r\n"), QLatin1String("\n")),
              QStringLiteral("Anzahl erzeugte HTML-Seiten: 2\nAnzahl erzeugte Vorschaubilder: 12\n"
                             "Anzahl erzeugte Bilder: 12\nStartseite der Galerie: %1\n")
                  .arg(GalleryFile(QStringLiteral("pages/007_001.html"))));
    EXPECT_TRUE(QFileInfo::exists(GalleryFile(QStringLiteral("pages/007_002.html"))));
    EXPECT_TRUE(Page(QStringLiteral("007_001.html")).contains("<span class=main>Sommer</span>"));
    EXPECT_TRUE(QFileInfo::exists(GalleryFile(QStringLiteral("pics/P12l.jpg"))));
    // The number and the title were typed into the fields only, so finding them here shows that
    // page 2 stored them when it was left.
    const COptionHTML saved = Saved();
    EXPECT_EQ(saved.GetPath(), m_gallery);
    EXPECT_EQ(saved.GetNr(), 7);
    EXPECT_EQ(saved.GetTitle(), QStringLiteral("Sommer"));
    EXPECT_EQ(saved.GetShowCopyright(), 1);
}

// "Abbrechen" in the run's progress window: the first page is still written, then page 5 says 745.
TEST_F(WebGalleryWizard, CancelInTheProgressWindowStopsTheRun) {
    const std::vector<qint32> list = AddPictures(25);
    QString result;
    bool cancelled = false;
    Open(list, [&](CDiaHTML& wizard) {
        wizard.Step1()->SetDlgItemText(P1::Folder, m_gallery);
        // Three clicks lead from page 1 to page 4. The click that starts the run comes later,
        // after the timer has been set.
        for (int page = 0; page < 3; ++page) Click(wizard, kNext);
        // Runs at the first pump of the run, once the progress window stands.
        QTimer::singleShot(0, &wizard, [&] {
            // Without a progress window nothing is clicked and cancelled stays false, so the test
            // fails at the check below instead of using a null pointer.
            if (auto* progress = wizard.findChild<CDiaStatusBreak*>()) {
                Click(*progress, DlgCDiaStatusBreak::ButtonAbbrechen);
                cancelled = progress->IsCancelled() != 0;
            }
        });
        // This click does not return before the run has ended, which is why the timer had to be
        // set beforehand. It fires while the run handles events, so the locals it refers to are
        // still alive.
        Click(wizard, kNext);
        EXPECT_TRUE(wizard.IsFinished());
        result = wizard.Step5()->GetDlgItemText(DlgCDiaHTMLStep5::Result);
        EXPECT_EQ(wizard.findChild<CDiaStatusBreak*>(), nullptr) << "the progress window is gone";
        Click(wizard, kNext);
    });
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(result, LoadString(Str::MsgGalleryCancelled));
    EXPECT_TRUE(QFileInfo::exists(GalleryFile(QStringLiteral("pages/001_001.html"))));
    // 25 pictures would give three pages. The cancel is seen at the first one, so the second is
    // not written and the images are not begun.
    EXPECT_FALSE(QFileInfo::exists(GalleryFile(QStringLiteral("pages/001_002.html"))));
    EXPECT_EQ(QDir(GalleryFile(QStringLiteral("pics"))).entryList(QDir::Files), QStringList());
}

TEST_F(WebGalleryWizard, FolderChecksOfPageOne) {
    // Two levels are missing, so the wizard has to create the parent folder along with the folder
    // itself.
    const QString missing = m_gallery + QStringLiteral("/neu/tiefer");
    Open({}, [&](CDiaHTML& wizard) {
        wizard.Step1()->SetDlgItemText(P1::Folder, QString());
        Click(wizard, kNext);
        EXPECT_EQ(Boxes(), QStringList{LoadString(Str::MsgValidFolderName)});
        EXPECT_EQ(wizard.CurrentPage(), 0);
        EXPECT_EQ(wizard.focusWidget(), wizard.Step1()->GetDlgItem(P1::Folder));

        wizard.Step1()->SetDlgItemText(P1::Folder, missing);
        // The answer must be waiting before the click, because the question appears while the
        // click is being handled.
        services.messageBoxes.Answer(IDNO);
        Click(wizard, kNext);
        EXPECT_EQ(Boxes(), QStringList{LoadString(Str::AskCreateTargetFolder)});
        EXPECT_EQ(wizard.CurrentPage(), 0);
        EXPECT_FALSE(QFileInfo::exists(missing));
        // The profile is fresh, so an empty path means that neither the empty entry nor the
        // refused folder has reached the store.
        EXPECT_EQ(Saved().GetPath(), QString()) << "nothing saved while the page stays";

        services.messageBoxes.Answer(IDYES);
        Click(wizard, kNext);
        EXPECT_EQ(Boxes(), QStringList{LoadString(Str::AskCreateTargetFolder)});
        EXPECT_EQ(wizard.CurrentPage(), 1);
        // Yes creates the folder at once, while page 1 is being left, and not only when the
        // gallery is made.
        EXPECT_TRUE(QFileInfo(missing).isDir());
        Click(wizard, IDCANCEL);
    });
    // Cancel keeps what the pages saved.
    EXPECT_EQ(Saved().GetPath(), missing);
}

TEST_F(WebGalleryWizard, NumberChecksOfPageTwo) {
    Open({}, [&](CDiaHTML& wizard) {
        wizard.Step1()->SetDlgItemText(P1::Folder, m_gallery);
        Click(wizard, kNext);
        // The two arg calls fill the limits into the message one after the other, first 1, then
        // 999.
        const QString range = LoadString(Str::MsgIntegerRange).arg(1).arg(999);
        // 0 and 1000 lie just outside the limits and get the range message. "x" and an empty field
        // are not numbers at all and get a message of their own.
        const struct {
            const char* text;
            QString message;
        } refused[] = {{"0", range},
                       {"1000", range},
                       {"x", LoadString(Str::MsgNotAnInteger)},
                       {"", LoadString(Str::MsgNotAnInteger)}};
        for (const auto& c : refused) {
            SCOPED_TRACE(c.text);
            wizard.Step2()->SetDlgItemText(P2::Number, QString::fromLatin1(c.text));
            Click(wizard, kNext);
            EXPECT_EQ(Boxes(), QStringList{c.message});
            EXPECT_EQ(wizard.CurrentPage(), 1);
            EXPECT_EQ(wizard.focusWidget(), wizard.Step2()->GetDlgItem(P2::Number));
        }
        // Four refused entries later the store still holds 1, the number of a fresh profile.
        EXPECT_EQ(Saved().GetNr(), 1);
        // The upper limit itself is allowed, so the page is left and the number saved.
        wizard.Step2()->SetDlgItemText(P2::Number, QStringLiteral("999"));
        Click(wizard, kNext);
        EXPECT_EQ(wizard.CurrentPage(), 2);
        EXPECT_EQ(Saved().GetNr(), 999);
        Click(wizard, IDCANCEL);
    });
}

TEST_F(WebGalleryWizard, ColoursAndBackgroundOfPageThree) {
    // Blanks and a tab around the path on purpose: the saved path, checked at the end, must come
    // without them.
    services.fileDialogs.Answer(QStringLiteral("  /bilder/wolken.jpg \t"));
    Open({}, [&](CDiaHTML& wizard) {
        wizard.Step1()->SetDlgItemText(P1::Folder, m_gallery);
        Click(wizard, kNext);
        Click(wizard, kNext);
        // A fresh profile: white background, black text, blue links, red under the mouse.
        const auto swatch = [&](int id) {
            // A swatch shows its colour as the window colour of its palette, so this reads what
            // the user sees and not what is stored.
            return wizard.Step3()->GetDlgItem(id)->palette().color(QPalette::Window);
        };
        EXPECT_EQ(swatch(P3::BackColorSwatch), QColor(255, 255, 255));
        EXPECT_EQ(swatch(P3::TextColorSwatch), QColor(0, 0, 0));
        EXPECT_EQ(swatch(P3::LinkColorSwatch), QColor(0, 0, 255));
        EXPECT_EQ(swatch(P3::LinkOverColorSwatch), QColor(255, 0, 0));
        // All twelve components differ, so a button tied to the wrong swatch, or red and blue
        // exchanged, cannot go unnoticed.
        const struct {
            int button;
            int swatch;
            QColor colour;
        } choices[] = {{P3::BackColorButton, P3::BackColorSwatch, QColor(1, 2, 3)},
                       {P3::TextColorButton, P3::TextColorSwatch, QColor(4, 5, 6)},
                       {P3::LinkColorButton, P3::LinkColorSwatch, QColor(7, 8, 9)},
                       {P3::LinkOverColorButton, P3::LinkOverColorSwatch, QColor(10, 11, 12)}};
        for (const auto& c : choices) {
            services.colorDialogs.Answer(c.colour);
            Click(*wizard.Step3(), c.button);
            EXPECT_EQ(swatch(c.swatch), c.colour);
        }
        // Cancel in the colour dialog keeps the colour.
        services.colorDialogs.Cancel();
        Click(*wizard.Step3(), P3::BackColorButton);
        // The dialog opens with the colour chosen before, not with the white of the fresh profile.
        // Since it was cancelled, 1, 2, 3 is also what gets saved below.
        EXPECT_EQ(services.colorDialogs.AskedDialogs().back().initial, QColor(1, 2, 3));
        Click(*wizard.Step3(), P3::BackBitmapBrowse);
        EXPECT_EQ(services.fileDialogs.AskedDialogs().back().kind, QStringLiteral("save"));
        EXPECT_EQ(services.fileDialogs.AskedDialogs().back().folder, QStringLiteral("*.jpg"));
        EXPECT_EQ(services.fileDialogs.AskedDialogs().back().filter,
                  CFileDialogService::QtFilter(LoadString(Str::FilterGalleryBackground)));
        // The colours are stored by leaving page 3. The Cancel on page 4 afterwards does not take
        // them back.
        Click(wizard, kNext);
        EXPECT_EQ(wizard.CurrentPage(), 3);
        Click(wizard, IDCANCEL);
    });
    const COptionHTML saved = Saved();
    EXPECT_EQ(saved.GetBackBitmap(), QStringLiteral("/bilder/wolken.jpg"));
    // Both sides are colour values with red in the low byte, so 1, 2, 3 stands for 0x00030201.
    EXPECT_EQ(saved.GetBackColor(), ColorRefFromColor(QColor(1, 2, 3)));
    EXPECT_EQ(saved.GetTextColor(), ColorRefFromColor(QColor(4, 5, 6)));
    EXPECT_EQ(saved.GetLinkColor(), ColorRefFromColor(QColor(7, 8, 9)));
    EXPECT_EQ(saved.GetLinkOverColor(), ColorRefFromColor(QColor(10, 11, 12)));
}

// Page 4: which values are checked, in which order, with which message and focus; what is saved.
TEST_F(WebGalleryWizard, ImageChecksOfPageFour) {
    const struct {
        const char* name;
        bool create;
        bool sign;
        const char* alpha;
        bool sharpen;
        // Otherwise an index into the three mode buttons: 0 normal, 1 more, 2 custom. The radius,
        // amount and threshold are checked for 2 only.
        int mode;  // -1: none chosen
        const char* radius;
        const char* amount;
        const char* threshold;
        bool compress;
        // A text like the other values, so that letters and fractions can be tried: 100.9 still
        // passes while 101 is refused.
        const char* quality;
        // Short marks for the expected messages, in the order they must appear; the helper below
        // turns them into texts. A wrong transparency ends the check with one message, but wrong
        // unsharp values are reported one after the other.
        QStringList messages;
        // With several messages the focus ends at the value refused last: after radius, amount and
        // threshold it stands on the threshold.
        int focus;  // 0: the page was left
    } cases[] = {
        {"fresh profile passes", true, false, "50", false, -1, "5", "0.5", "40", false, "97", {}, 0},
        {"transparency with letters", true, true, "5x", false, -1, "", "", "", false, "", {"955"}, P4::Alpha},
        {"transparency 50 and 100 pass", true, true, "100", false, -1, "", "", "", false, "", {}, 0},
        {"transparency off is not checked", true, false, "abc", false, -1, "", "", "", false, "", {}, 0},
        {"transparency ends the check at once",
         true,
         true,
         "101",
         true,
         2,
         "1",
         "9",
         "999",
         true,
         "x",
         {"955"},
         P4::Alpha},
        {"unsharp values all said",
         true,
         false,
         "",
         true,
         2,
         "2",
         "7",
         "256",
         false,
         "",
         {"1104", "1105", "24750"},
         P4::Threshold},
        {"unsharp radius only", true, false, "", true, 2, "2", "0.5", "40", false, "", {"1104"}, P4::Radius},
        {"normal mode: stored radius 2 not checked",
         true,
         false,
         "",
         true,
         0,
         "2",
         "0.5",
         "40",
         false,
         "",
         {},
         0},
        {"no mode chosen: not checked", true, false, "", true, -1, "2", "x", "x", false, "", {}, 0},
        {"quality 101", true, false, "", false, -1, "", "", "", true, "101", {"958"}, P4::Quality},
        {"quality 100.9 passes", true, false, "", false, -1, "", "", "", true, "100.9", {}, 0},
        {"images off: nothing checked", false, true, "x", true, 2, "x", "x", "x", true, "x", {}, 0},
    };
    // Any mark not listed yields the threshold message, and "24750" relies on that. A new message
    // needs a branch of its own, or it would be taken for this one.
    const auto id = [](const QString& message) {
        return message == "955"    ? LoadString(Str::MsgTransparencyRange)
               : message == "1104" ? LoadString(Str::MsgRadiusRange)
               : message == "1105" ? LoadString(Str::MsgAmountRange)
               : message == "958"  ? LoadString(Str::MsgQualityRange)
                                   : LoadString(Str::MsgThresholdRange);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // No mode chosen, whatever an earlier case saved.
        appData.GetSettingsStore().PutInt(QStringLiteral("HTML"), QStringLiteral("PicSharpMode"), 6);
        // The store is written before the wizard is opened, because the wizard takes its starting
        // values from there.
        Open({}, [&](CDiaHTML& wizard) {
            wizard.Step1()->SetDlgItemText(P1::Folder, m_gallery);
            Click(wizard, kNext);
            Click(wizard, kNext);
            Click(wizard, kNext);
            CDiaHTMLStep4& page = *wizard.Step4();
            // Compared as a std::string, since == between two char pointers would compare
            // addresses. These checks hold for the first case only: a case that gets past page 4
            // saves its values, and the next wizard starts with them.
            if (c.name == std::string("fresh profile passes")) {
                EXPECT_TRUE(page.IsDlgButtonChecked(P4::Create));
                EXPECT_TRUE(page.IsDlgButtonChecked(P4::OnlyMissing));
                for (int mode : {P4::SharpenNormal, P4::SharpenMore, P4::SharpenCustom})
                    EXPECT_FALSE(page.IsDlgButtonChecked(mode)) << "mode 6 chooses none";
                EXPECT_EQ(page.GetDlgItemText(P4::Quality), QStringLiteral("97"));
                EXPECT_EQ(page.GetDlgItemText(P4::Amount), QStringLiteral("0.5"));
                // The sign switch is off in a fresh profile, and its text field is disabled along
                // with it.
                EXPECT_FALSE(page.GetDlgItem(P4::SignText)->isEnabled());
            }
            page.CheckDlgButton(P4::Sign, c.sign);
            page.SetDlgItemText(P4::Alpha, QString::fromLatin1(c.alpha));
            page.CheckDlgButton(P4::Sharpen, c.sharpen);
            // With -1 no button is touched, and the stored mode 6 has left all three unchecked.
            if (c.mode >= 0)
                page.CheckDlgButton(std::array{P4::SharpenNormal, P4::SharpenMore, P4::SharpenCustom}[c.mode],
                                    true);
            page.SetDlgItemText(P4::Radius, QString::fromLatin1(c.radius));
            page.SetDlgItemText(P4::Amount, QString::fromLatin1(c.amount));
            page.SetDlgItemText(P4::Threshold, QString::fromLatin1(c.threshold));
            page.CheckDlgButton(P4::Compress, c.compress);
            page.SetDlgItemText(P4::Quality, QString::fromLatin1(c.quality));
            // The click on the master switch lets the enabling follow the switches set above.
            page.CheckDlgButton(P4::Create, !c.create);
            // The switch was just set to the opposite of what the case wants, so the click turns
            // it to c.create.
            Click(page, P4::Create);
            // The picture list is empty, so when the checks pass the run that follows is over at
            // once and makes no images.
            Click(wizard, kNext);
            QStringList expected;
            for (const QString& message : c.messages) expected << id(message);
            // The whole list is compared, so a message too many or in the wrong order fails as
            // well as a missing one.
            EXPECT_EQ(Boxes(), expected);
            if (c.focus != 0) {
                EXPECT_EQ(wizard.CurrentPage(), 3);
                EXPECT_EQ(wizard.focusWidget(), page.GetDlgItem(c.focus));
                Click(wizard, IDCANCEL);
            } else {
                EXPECT_TRUE(wizard.IsFinished());
                Click(wizard, kNext);
            }
        });
    }
}

TEST_F(WebGalleryWizard, PageFourSavesItsValues) {
    Open({}, [&](CDiaHTML& wizard) {
        wizard.Step1()->SetDlgItemText(P1::Folder, m_gallery);
        Click(wizard, kNext);
        Click(wizard, kNext);
        Click(wizard, kNext);
        CDiaHTMLStep4& page = *wizard.Step4();
        // On in a fresh profile, so one click switches it off; 0 is expected in the store at the
        // end.
        Click(page, P4::OnlyMissing);
        Click(page, P4::Sign);
        // Switching the sign on not only enables its text field but also puts the focus there. The
        // quality field does the same for the compression switch below.
        EXPECT_EQ(wizard.focusWidget(), page.GetDlgItem(P4::SignText));
        page.SetDlgItemText(P4::SignText, QStringLiteral("(c) %F %J"));
        // The blanks around the number must not be refused, and 30 is what gets saved.
        page.SetDlgItemText(P4::Alpha, QStringLiteral(" 30 "));
        Click(page, P4::PosBottomRight);
        Click(page, P4::Sharpen);
        Click(page, P4::SharpenCustom);
        // The unsharp fields can be used once both the sharpen switch and the custom mode are on.
        EXPECT_TRUE(page.GetDlgItem(P4::Radius)->isEnabled());
        page.SetDlgItemText(P4::Radius, QStringLiteral("7"));
        page.SetDlgItemText(P4::Amount, QStringLiteral("0.55"));
        page.SetDlgItemText(P4::Threshold, QStringLiteral("12"));
        Click(page, P4::Compress);
        EXPECT_EQ(wizard.focusWidget(), page.GetDlgItem(P4::Quality));
        page.SetDlgItemText(P4::Quality, QStringLiteral("80"));
        // Back to the first page and on again: every page checks and saves anew.
        Click(wizard, kBack);
        // The first of the three steps back has just been made; these two complete the way from
        // page 4 to page 1.
        Click(wizard, kBack);
        Click(wizard, kBack);
        EXPECT_EQ(wizard.CurrentPage(), 0);
        Click(wizard, kNext);
        Click(wizard, kNext);
        Click(wizard, kNext);
        // The wizard keeps its page objects while it is open, so the reference taken before going
        // back still shows this page with its entries.
        EXPECT_TRUE(page.IsDlgButtonChecked(P4::Compress)) << "the page keeps what was entered";
        // Forgets what the way back and forth may have shown, so the check below speaks of the
        // last click alone.
        services.messageBoxes.Clear();
        Click(wizard, kNext);
        EXPECT_TRUE(wizard.IsFinished());
        EXPECT_EQ(Boxes(), QStringList());
        Click(wizard, kNext);
    });
    // Read from the store directly, because it holds tenths: 0.55 is 5.5 tenths and is cut to 5,
    // where rounding would give 6. The default of -1 would reveal a value that was never written.
    EXPECT_EQ(appData.GetSettingsStore().GetInt("HTML", "PicUnsharpAmount", -1), 5)
        << "0.55 is kept as 5 tenths";
    const COptionHTML saved = Saved();
    EXPECT_EQ(saved.GetPicCreateOnlyMissing(), 0);
    const CImageParams& image = saved.GetImageParams();
    EXPECT_EQ(image.signOn, 1);
    EXPECT_EQ(image.sign, QStringLiteral("(c) %F %J"));
    EXPECT_EQ(image.signAlpha, 30);
    // The button for the bottom right is stored as position 8.
    EXPECT_EQ(image.signPos, 8);
    EXPECT_EQ(image.sharpenOn, 1);
    EXPECT_EQ(image.sharpenMode, 2);
    EXPECT_EQ(image.unsharpRadius, 7);
    // Loaded back from 5 tenths, so the second decimal of the 0.55 that was typed is gone.
    EXPECT_DOUBLE_EQ(image.unsharpAmount, 0.5);
    EXPECT_EQ(image.unsharpThreshold, 12);
    EXPECT_EQ(image.compressOn, 1);
    EXPECT_EQ(image.compressQuality, 80);
}

}  // namespace
}  // namespace zv::test
