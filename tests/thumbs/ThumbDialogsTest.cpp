/*
 * Drives the pixel calculator, the thumbnail folder wizard and the thumbnail creation dialog as a
 * user would, and checks what they leave behind. Each dialog test sets up scripted services and
 * the data first, then hands RunModal a lambda that fills fields and clicks buttons while the
 * dialog is open. What must survive closing is checked afterwards: stored settings, the options
 * object, files on disk, posted messages and the message boxes recorded by the services. The
 * calculation itself is also tested without a dialog, from a table of cases.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QSpinBox>

#include "CDiaPixelCalculator.h"
#include "CDiaThumbCreate.h"
#include "CDiaThumbWizard.h"
#include "COptionThumb.h"
#include "CSettingsStore.h"
#include "DialogDriver.h"
#include "DlgCDiaPixelCalculator.h"
#include "DlgCDiaThumbCreate.h"
#include "DlgCDiaThumbWizard.h"
#include "PixelCalculation.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "ThumbArchive.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

TEST(PixelCalculator, TheCasesOfTheCalculation) {
    struct Case {
        PixelBasis basis;
        int w, h;
        // Holds height, width and resolution in that order; the basis decides which one counts,
        // and the others are replaced in the result.
        CPrintSize given;
        const char* text;
    };
    // Results are cut, not rounded. 3000 x 2000 pixels at 300 DPI give 25.4 by 16.9 cm, shown as
    // 25 and 16; a width of 25 cm gives 3000 / 25 * 2.54 = 304.8, shown as 304. An empty picture
    // is an error only when the resolution has to be worked out from a length; with a given
    // resolution it simply measures 0 x 0.
    const Case cases[] = {
        {PixelBasis::Resolution, 3000, 2000, {50, 200, 300, {}}, "H x B: 16 x 25cm 300 DPI"},
        {PixelBasis::Height, 3000, 2000, {10, 200, 300, {}}, "H x B: 10 x 15cm 508 DPI"},
        {PixelBasis::Width, 3000, 2000, {50, 25, 300, {}}, "H x B: 16 x 25cm 304 DPI"},
        {PixelBasis::Height, 0, 0, {10, 20, 300, {}}, "Fehler: Division durch 0."},
        {PixelBasis::Width, 0, 0, {10, 20, 300, {}}, "Fehler: Division durch 0."},
        {PixelBasis::Resolution, 0, 0, {10, 20, 300, {}}, "H x B: 0 x 0cm 300 DPI"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalculatePrintSize(c.basis, c.w, c.h, c.given).text, QString::fromUtf8(c.text)) << c.text;
}

TEST(PixelCalculator, ResetAndCloseSaveTheFieldsTyped) {
    test::CScriptedServices services;
    CSettingsStore store;
    {
        // The inner block destroys the dialog before the store is read, so the checks below see
        // only what was really saved.
        CDiaPixelCalculator dialog(3000, 2000, store);
        test::RunModal(dialog, [](CDialogBase& d) {
            d.Item<QSpinBox>(DlgCDiaPixelCalculator::Height)->setValue(10);
            test::Click(d, DlgCDiaPixelCalculator::CalcHeight);
            EXPECT_EQ(d.GetDlgItemText(DlgCDiaPixelCalculator::ResultHeight),
                      QStringLiteral("H x B: 10 x 15cm 508 DPI"));
            // Calculating from the height also writes the resolution found, 2000 / 10 * 2.54 =
            // 508, back into the input field.
            EXPECT_EQ(d.Item<QSpinBox>(DlgCDiaPixelCalculator::Dpi)->value(), 508);
            test::Click(d, DlgCDiaPixelCalculator::Reset);
            EXPECT_EQ(d.Item<QSpinBox>(DlgCDiaPixelCalculator::Height)->value(), 50);
            EXPECT_EQ(d.GetDlgItemText(DlgCDiaPixelCalculator::ResultHeight), QStringLiteral("-"));
            // Typed, never calculated: kept all the same.
            d.Item<QSpinBox>(DlgCDiaPixelCalculator::Width)->setValue(77);
            test::SaveScreenshot(&d, QStringLiteral("CDiaPixelCalculator"));
            test::Click(d, IDCANCEL);
        });
    }
    // The fallback 0 differs from both expected values, so a key that was never written fails the
    // test.
    EXPECT_EQ(store.GetInt(QStringLiteral("PixelCalculator"), QStringLiteral("Width"), 0), 77);
    EXPECT_EQ(store.GetInt(QStringLiteral("PixelCalculator"), QStringLiteral("Height"), 0), 50);
}

TEST(ThumbWizard, ValidationOfTheFolder) {
    const QString home = test::MakeTempFolder(QStringLiteral("wizard"));
    // A plain file where a parent folder would have to be: no folder can be created beneath it,
    // which forces the failure in the last case.
    test::WriteFile(home + QStringLiteral("/file"), "x");
    struct Case {
        const char* name;
        bool use;
        QString folder;
        int answer;  // to the question whether to create the folder; 0: none asked
        bool passes;
        const char* message;
    };
    const Case cases[] = {
        {"unticked", false, QString(), 0, true, nullptr},
        {"empty", true, QStringLiteral("   "), 0, false, "Ein Pfad muss erfasst werden !"},
        {"present", true, home, 0, true, nullptr},
        {"missing, yes", true, home + QStringLiteral("/a/b"), IDYES, true, nullptr},
        {"missing, no", true, home + QStringLiteral("/c"), IDNO, false, nullptr},
        {"cannot be made", true, home + QStringLiteral("/file/d"), IDYES, false, "Das Laufwerk"},
    };
    for (const Case& c : cases) {
        test::CScriptedServices services;
        // An answer is queued only for cases that lead to the question about creating the folder.
        if (c.answer) services.messageBoxes.Answer(c.answer);
        CSettingsStore store;
        COptionThumb options;
        // Starting values that differ from the cases: an accepted untick must turn On from 1 to 0,
        // and a refused folder must leave "/old" in place.
        options.SetOn(1);
        options.SetFolder(QStringLiteral("/old"));
        CDiaThumbWizard wizard(store);
        wizard.SetThumbOptions(&options);
        const int result = test::RunModal(wizard, [&c](CDialogBase& d) {
            d.CheckDlgButton(DlgCDiaThumbWizard::Use, c.use);
            d.SetDlgItemText(DlgCDiaThumbWizard::Folder, c.folder);
            test::Click(d, IDOK);
            // A refused OK leaves the dialog open, so it has to be cancelled here for RunModal to
            // return.
            if (d.isVisible()) test::Click(d, IDCANCEL);
        });
        EXPECT_EQ(result == IDOK, c.passes) << c.name;
        const auto& boxes = services.messageBoxes.ShownBoxes();
        if (c.message) {
            ASSERT_FALSE(boxes.empty()) << c.name;
            // The last box is the one that counts, since in "cannot be made" the question comes
            // before the error. Only the beginning is compared.
            EXPECT_TRUE(boxes.back().text.startsWith(QString::fromUtf8(c.message))) << c.name;
        }
        if (c.passes) {
            EXPECT_EQ(options.GetOn(), c.use ? 1 : 0) << c.name;
            // The fallback -1 tells a missing entry from a stored 0.
            EXPECT_EQ(store.GetInt(QStringLiteral("Thumb"), QStringLiteral("On"), -1), c.use ? 1 : 0)
                << c.name;
            if (c.use) {
                // For "/a/b" both levels were missing, so the parent must have been created too.
                EXPECT_TRUE(QDir(c.folder).exists()) << c.name;
            }
        } else {
            EXPECT_EQ(options.GetFolder(), QStringLiteral("/old")) << c.name;
        }
    }
}

TEST(ThumbWizard, TheFolderFollowsTheTickAndTheHideFlagHidesTheBox) {
    test::CScriptedServices services;
    CSettingsStore store;
    COptionThumb options;
    // Starting switched off makes the folder field open disabled; the single click on the tick
    // below then has to enable it.
    options.SetOn(0);
    CDiaThumbWizard wizard(store);
    wizard.SetThumbOptions(&options);
    wizard.SetHideDontShowAgain(true);
    test::RunModal(wizard, [](CDialogBase& d) {
        EXPECT_FALSE(d.GetDlgItem(DlgCDiaThumbWizard::Folder)->isEnabled());
        EXPECT_FALSE(d.GetDlgItem(DlgCDiaThumbWizard::DontShowAgain)->isVisible());
        test::Click(d, DlgCDiaThumbWizard::Use);
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaThumbWizard::Folder)->isEnabled());
        test::SaveScreenshot(&d, QStringLiteral("CDiaThumbWizard"));
        test::Click(d, IDCANCEL);
    });
}

TEST(ThumbCreateDialog, RunsForTheChosenMediumAndGivesTheControlsBack) {
    test::CScriptedServices services;
    test::CRecordingHub hub;
    const test::ThumbArchive archive;
    archive.AddMedium(4, archive.medium);
    test::ThumbArchive::WriteJpeg(archive.medium + QStringLiteral("/a.jpg"), 300, 200);
    archive.AddPicture(1, QStringLiteral("1"), 4, QStringLiteral("a.jpg"));
    // No such file is written, so this picture must end up counted as not made.
    archive.AddPicture(2, QStringLiteral("2"), 4, QStringLiteral("gone.jpg"));
    // No picture has the number 9, so the ticked removal of orphans has to delete this file.
    test::WriteFile(archive.thumbs + QStringLiteral("/9.jpg"), "orphan");
    COptionThumb options;
    options.SetFolder(archive.thumbs);
    CDiaThumbCreate dialog(archive.database);
    dialog.SetThumbOptions(&options);
    test::RunModal(dialog, [](CDialogBase& d) {
        auto* combo = d.Item<QComboBox>(DlgCDiaThumbCreate::Medium);
        ASSERT_EQ(combo->count(), 2);
        EXPECT_EQ(combo->itemText(0), QStringLiteral(" Kein Bildmedium"));
        EXPECT_EQ(combo->itemData(1).toInt(), 4);
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaThumbCreate::OnlyMissing));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaThumbCreate::DeleteOrphans));
        test::SaveScreenshot(&d, QStringLiteral("CDiaThumbCreate"));
        combo->setCurrentIndex(1);
        test::Click(d, DlgCDiaThumbCreate::Create);
        // Checked straight after the click, so the run must have released both buttons by the time
        // Click returns.
        EXPECT_TRUE(d.GetDlgItem(DlgCDiaThumbCreate::Create)->isEnabled());
        EXPECT_TRUE(d.GetDlgItem(IDCANCEL)->isEnabled());
        test::Click(d, IDCANCEL);
    });
    EXPECT_TRUE(QFile::exists(archive.thumbs + QStringLiteral("/1.jpg")));
    EXPECT_FALSE(QFile::exists(archive.thumbs + QStringLiteral("/9.jpg")));
    // The light table learns that thumbnails were made.
    const auto made = std::count_if(hub.posted.begin(), hub.posted.end(), [](const CUserMessage& message) {
        return message.message == UM_THUMBNAILS_MADE && message.wParam.toInt() == 0;
    });
    // Exactly one message for the whole run; other messages recorded by the hub are filtered out
    // by the count.
    EXPECT_EQ(made, 1);
    // The end says how many were made and how many not, and lists the picture left without a thumbnail.
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1U);
    const QString text = services.messageBoxes.ShownBoxes()[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Erzeugte Vorschaubilder: 1\nNicht erzeugt: 1\n")))
        << text.toStdString();
    // The leading line break ties the match to the start of a line, so a "2: " elsewhere in the
    // text doesn't count.
    EXPECT_TRUE(text.contains(QStringLiteral("\n2: "))) << text.toStdString();
    // The type combines several flags, hence the bit test instead of a comparison.
    EXPECT_TRUE(services.messageBoxes.ShownBoxes()[0].type & MB_ICONWARNING);
}

}  // namespace
}  // namespace zv
