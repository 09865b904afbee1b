/*
 * Tests the slide show settings in the folder record that holds them and in the dialog that edits
 * them. Both accept 2 to 60 seconds but treat other values differently: SetSeconds stores 2
 * instead, while the dialog, with automatic change on, refuses them and stays open. To see what
 * gets stored, a test hands a folder to the dialog before the modal run, works the controls inside
 * the RunModal callback and reads the folder afterwards. The callback's last click, on OK or
 * Cancel, ends the modal run.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "CDataFolder.h"
#include "CDiaBildShow.h"
#include "CSpinButton.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaBildShow.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

using test::Click;

// A value outside the range is not moved to the nearer bound: 61 is stored as 2, not as 60. The
// bounds 2 and 60 themselves are kept.
TEST(DataFolder, SecondsOutsideTheRangeStoreTwo) {
    CDataFolder folder;
    const std::pair<int, int> cases[] = {{1, 2}, {0, 2}, {-3, 2}, {61, 2}, {60, 60}, {2, 2}, {7, 7}};
    for (const auto& [given, stored] : cases) {
        folder.SetSeconds(given);
        EXPECT_EQ(folder.GetSeconds(), stored) << given;
    }
}

// Each field first gets a value that differs from its reset value, such as 30 seconds against 4,
// so a field that Reset leaves out fails its check.
TEST(DataFolder, ResetMeansNoFolder) {
    CDataFolder folder;
    folder.SetNr(7);
    folder.SetName(QStringLiteral("Urlaub"));
    folder.SetDescription(QStringLiteral("Sommer"));
    folder.SetAutoMode(true);
    folder.SetSeconds(30);
    folder.SetRepeat(true);
    folder.Reset();
    EXPECT_EQ(folder.GetNr(), -1);
    EXPECT_TRUE(folder.GetName().isEmpty());
    EXPECT_TRUE(folder.GetDescription().isEmpty());
    EXPECT_FALSE(folder.GetAutoMode());
    EXPECT_EQ(folder.GetSeconds(), 4);
    EXPECT_FALSE(folder.GetRepeat());
}

// The result -1 means the text is refused. With automatic change off the text is not judged at all
// and the result is 5, even for "999" or no text. With it on, blanks around the number are
// accepted, but a fraction such as "3.5" is refused.
TEST(SlideShowDialog, SecondsThatStartStores) {
    struct Case {
        bool autoMode;
        const char* text;
        int seconds;
    };
    const Case cases[] = {
        {false, "999", 5}, {false, "", 5},   {true, "2", 2}, {true, "60", 60},  {true, " 7 ", 7},
        {true, "1", -1},   {true, "61", -1}, {true, "", -1}, {true, "abc", -1}, {true, "3.5", -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CDiaBildShow::SecondsToStore(c.autoMode, QLatin1String(c.text)), c.seconds)
            << c.autoMode << " '" << c.text << "'";
}

TEST(SlideShowDialog, ShowsTheFolderSettingsAndStartWritesThem) {
    test::CScriptedServices services;
    CDataFolder folder;
    folder.SetAutoMode(false);
    folder.SetSeconds(10);
    CDiaBildShow dialog;
    dialog.SetDataFolder(&folder);
    // The seconds and repeat controls follow the AutoMode box: disabled while the folder has it
    // off, enabled after the click.
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaBildShow"));
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildShow::Seconds), QStringLiteral("10"));
        for (int id : {DlgCDiaBildShow::LabelBefore, DlgCDiaBildShow::Seconds, DlgCDiaBildShow::Spin,
                       DlgCDiaBildShow::LabelAfter, DlgCDiaBildShow::Repeat})
            EXPECT_FALSE(d.GetDlgItem(id)->isEnabled()) << id;
        Click(d, DlgCDiaBildShow::AutoMode);
        for (int id : {DlgCDiaBildShow::LabelBefore, DlgCDiaBildShow::Seconds, DlgCDiaBildShow::Spin,
                       DlgCDiaBildShow::LabelAfter, DlgCDiaBildShow::Repeat})
            EXPECT_TRUE(d.GetDlgItem(id)->isEnabled()) << id;
        Click(d, DlgCDiaBildShow::Repeat);
        // The signal is emitted directly, so no mouse position on the spin button matters. A step
        // of 1 raises the shown 10 to 11.
        emit d.Item<CSpinButton>(DlgCDiaBildShow::Spin)->Stepped(1);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildShow::Seconds), QStringLiteral("11"));
        // The Down key in the edit field lowers the number like the spin button: 11, then 10, then
        // 9, the value the folder holds after OK.
        QTest::keyClick(d.GetDlgItem(DlgCDiaBildShow::Seconds), Qt::Key_Down);
        QTest::keyClick(d.GetDlgItem(DlgCDiaBildShow::Seconds), Qt::Key_Down);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildShow::Seconds), QStringLiteral("9"));
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(folder.GetAutoMode());
    EXPECT_TRUE(folder.GetRepeat());
    EXPECT_EQ(folder.GetSeconds(), 9);
}

// A step past either bound leaves the text as it is: 60 plus 1 still shows 60, and 2 minus 1 still
// shows 2.
TEST(SlideShowDialog, SpinStaysBetweenTwoAndSixty) {
    CDataFolder folder;
    folder.SetAutoMode(true);
    folder.SetSeconds(60);
    CDiaBildShow dialog;
    dialog.SetDataFolder(&folder);
    test::RunModal(dialog, [](CDialogBase& d) {
        emit d.Item<CSpinButton>(DlgCDiaBildShow::Spin)->Stepped(1);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildShow::Seconds), QStringLiteral("60"));
        d.SetDlgItemText(DlgCDiaBildShow::Seconds, QStringLiteral("2"));
        emit d.Item<CSpinButton>(DlgCDiaBildShow::Spin)->Stepped(-1);
        EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildShow::Seconds), QStringLiteral("2"));
        Click(d, IDCANCEL);
    });
}

TEST(SlideShowDialog, SecondsOutOfRangeAreRefusedWithTheBounds) {
    for (const char* text : {"1", "61"}) {
        // Made anew for each text, so the box count below covers a single refusal.
        test::CScriptedServices services;
        CDataFolder folder;
        folder.SetAutoMode(true);
        folder.SetSeconds(8);
        CDiaBildShow dialog;
        dialog.SetDataFolder(&folder);
        const int result = test::RunModal(dialog, [text](CDialogBase& d) {
            d.SetDlgItemText(DlgCDiaBildShow::Seconds, QLatin1String(text));
            // Repeat is switched as well, to show that a refused OK writes nothing: the folder
            // must keep both its 8 seconds and its repeat setting.
            Click(d, DlgCDiaBildShow::Repeat);
            Click(d, IDOK);
            EXPECT_TRUE(d.isVisible());
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(result, IDCANCEL);
        // An assertion that stops the test, because the next lines read element 0 of the list.
        ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u) << text;
        EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].text,
                  QStringLiteral("Erwartete Eingabe: 2 <= Dauer <= 60 Sekunden !"));
        EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Information"));
        EXPECT_EQ(folder.GetSeconds(), 8);
        EXPECT_FALSE(folder.GetRepeat());
    }
}

// The 999 raises no refusal here since automatic change is off. The stored 5 also replaces the
// folder's earlier 20, while the repeat setting survives.
TEST(SlideShowDialog, WithoutAutomaticChangeAnyTextStoresFiveSeconds) {
    CDataFolder folder;
    folder.SetSeconds(20);
    folder.SetRepeat(true);
    CDiaBildShow dialog;
    dialog.SetDataFolder(&folder);
    test::RunModal(dialog, [](CDialogBase& d) {
        d.SetDlgItemText(DlgCDiaBildShow::Seconds, QStringLiteral("999"));
        Click(d, IDOK);
    });
    EXPECT_FALSE(folder.GetAutoMode());
    EXPECT_EQ(folder.GetSeconds(), 5);
    EXPECT_TRUE(folder.GetRepeat());
}

TEST(SlideShowDialog, HelpKeyAsksForTopic57) {
    test::CRecordingHub hub;
    CDiaBildShow dialog;
    test::RunModal(dialog, [](CDialogBase& d) {
        QTest::keyClick(&d, Qt::Key_F1);
        Click(d, IDCANCEL);
    });
    // Comparing the whole list also checks that F1 sends the request exactly once.
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{57});
}

}  // namespace
}  // namespace zv
