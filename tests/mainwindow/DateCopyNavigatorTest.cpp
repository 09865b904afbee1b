/*
 * Checks how date texts of pictures are turned into day numbers, and how the navigator dialog
 * remembers its choice. The date tests fill Tbl_Bild through a shared connection, run the
 * operation directly or through its dialog, and read BI_Date back. The dialog tests pass
 * RunModal() a callback that operates the controls while the dialog is open; results are checked
 * after it has closed, in the settings store, the scripted message boxes and the recorded help
 * calls.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDate>
#include <QTest>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "CDiaDateCopy.h"
#include "CDiaNavigator.h"
#include "COpDateCopy.h"
#include "CSettingsNavigator.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaDateCopy.h"
#include "DlgCDiaNavigator.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Counts days from 1 January 1900, which is itself day 0. 24 December 2010 gives 40534 and 1
// February 2010 gives 40208.
int DayNumber(int year, int month, int day) {
    return QDate(1900, 1, 1).daysTo(QDate(year, month, day));
}

// Gives each test a new archive and a connection to it. The operation under test gets only the
// path, while the fixture uses m_db to write pictures and read them back.
class DateCopyTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_path = test::TestHome() + QStringLiteral("/dates.db");
        CArchiveSchema::CreateDatabase(m_path);
        m_db = CConnectionRegistry::ForPath(m_path);
    }
    void TearDown() override {
        // The fixture drops its own reference first, so that it no longer holds the connection
        // when the registry closes it.
        m_db.reset();
        CConnectionRegistry::Close(m_path);
    }
    // Writes the day number and the free date text independently of each other, so a test can
    // combine a set or unset number with a text of its choice.
    void Add(int nr, int date, const QString& text) {
        CSqliteStatement insert =
            m_db->Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Date, BI_Datum) VALUES (?,?,?)"));
        insert.BindInt(1, nr);
        insert.BindInt(2, date);
        insert.BindText(3, text);
        insert.Execute();
    }
    int DateOf(int nr) {
        return m_db->QueryValue(QStringLiteral("SELECT BI_Date FROM Tbl_Bild WHERE BI_Nr = %1").arg(nr))
            .toInt();
    }

    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;
};

TEST_F(DateCopyTest, DateTextsBecomeTheShootingDateOfPicturesWithoutOne) {
    struct Case {
        int date;
        const char* text;
        int expected;
    };
    // Both 0 and -1 count as no date, and 500 is a date that must stay. A two-digit year is
    // accepted, 1.2.10 being read as 1 February 2010. Words, a bare year, an empty text and a day
    // that does not exist leave the number as it was, so 0 stays 0 and is not turned into -1.
    const Case cases[] = {
        {0, "24.12.2010", DayNumber(2010, 12, 24)},
        {-1, "1.2.10", DayNumber(2010, 2, 1)},
        {500, "24.12.2010", 500},
        {-1, "Sommer 2010", -1},
        {0, "2010", 0},
        {-1, "", -1},
        {-1, "31.02.2010", -1},
    };
    int nr = 1;
    for (const Case& c : cases) Add(nr++, c.date, QLatin1String(c.text));
    // The return value is the number of pictures changed, here the first two cases.
    EXPECT_EQ(COpDateCopy(m_path).Run(), 2);
    // Numbering starts again at 1 because the pictures were added in the order of the table, so
    // the counter leads back to the same case.
    nr = 1;
    for (const Case& c : cases) {
        EXPECT_EQ(DateOf(nr), c.expected) << c.text;
        ++nr;
    }
    EXPECT_EQ(COpDateCopy(m_path).Run(), 0);  // a second run changes nothing
}

TEST_F(DateCopyTest, AFailureChangesNoPicture) {
    for (int nr = 1; nr <= 3; ++nr) Add(nr, 0, QStringLiteral("%1.1.2010").arg(nr));
    // The trigger refuses picture 3 only. ABORT backs out just the failing statement, so if
    // pictures 1 and 2 were updated by statements of their own, they return to 0 only through a
    // rollback of the whole run.
    m_db->Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE UPDATE ON Tbl_Bild WHEN old.BI_Nr = 3 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_THROW(COpDateCopy(m_path).Run(), CDbException);
    for (int nr = 1; nr <= 3; ++nr) EXPECT_EQ(DateOf(nr), 0) << nr;
}

TEST_F(DateCopyTest, TheDialogCopiesAndSaysSo) {
    Add(1, -1, QStringLiteral("24.12.2010"));
    test::CScriptedServices services;
    test::CRecordingHub hub;
    CDiaDateCopy dialog(m_path);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaDateCopy"));
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaDateCopy::FormatDayFirst));
        // F1 has to come before the click on Copy, because that click ends the dialog with IDOK.
        QTest::keyClick(&d, Qt::Key_F1);
        d.Item<QAbstractButton>(DlgCDiaDateCopy::Copy)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(DateOf(1), DayNumber(2010, 12, 24));
    // A fatal check, since the next lines index the first box.
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u);
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].text, QStringLiteral("Operation beendet"));
    EXPECT_EQ(services.messageBoxes.ShownBoxes()[0].caption, QStringLiteral("Information"));
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{105});
}

TEST(Navigator, OpensOnTheLastChoiceAndStoresTheNewOne) {
    test::CRecordingHub hub;
    CSettingsStore store;
    CSettingsNavigator settings;
    settings.SetOperation(3);
    CDiaNavigator dialog(settings, store);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaNavigator"));
        // Operation 3 from the settings must appear as this radio button.
        EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaNavigator::RadioLeuchtpultOeffnen));
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaNavigator::Hide));
        QTest::keyClick(&d, Qt::Key_F1);
        // Choosing another radio button must release the one that was preselected.
        d.Item<QAbstractButton>(DlgCDiaNavigator::RadioPositionGroesseAller)->click();
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaNavigator::RadioLeuchtpultOeffnen));
        d.CheckDlgButton(DlgCDiaNavigator::Hide, true);
        d.Item<QAbstractButton>(IDOK)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetOperation(), CDiaNavigator::kSaveWindowPlacements);
    // The default of -1 is neither of the expected values, so a key that was not written cannot
    // pass for a stored one.
    EXPECT_EQ(store.GetInt(QStringLiteral("Navigator"), QStringLiteral("Operation"), -1), 5);
    EXPECT_EQ(store.GetInt(QStringLiteral("Navigator"), QStringLiteral("Hide"), -1), 1);
    EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), std::vector<int>{99});
}

TEST(Navigator, HideFlagIsStoredWithTheSameOperationAndCancelStoresNothing) {
    CSettingsStore store;
    CSettingsNavigator settings;
    settings.SetOperation(2);
    CDiaNavigator cancelled(settings, store);
    test::RunModal(cancelled, [](CDialogBase& d) {
        d.CheckDlgButton(DlgCDiaNavigator::Hide, true);
        d.Item<QAbstractButton>(IDCANCEL)->click();
    });
    // Asks for the key itself: after a cancel it must be absent, not just hold 0.
    EXPECT_FALSE(store.Contains(QStringLiteral("Navigator"), QStringLiteral("Hide")));
    EXPECT_EQ(settings.GetHide(), 0);

    // The cancelled dialog left the settings alone, so this one starts from operation 2 with the
    // flag off again.
    CDiaNavigator dialog(settings, store);
    test::RunModal(dialog, [](CDialogBase& d) {
        d.CheckDlgButton(DlgCDiaNavigator::Hide, true);
        d.Item<QAbstractButton>(IDOK)->click();
    });
    EXPECT_EQ(dialog.GetOperation(), 2);
    EXPECT_EQ(settings.GetHide(), 1);
    EXPECT_EQ(store.GetInt(QStringLiteral("Navigator"), QStringLiteral("Hide"), -1), 1);
    // The operation is written on OK even though the user did not change it.
    EXPECT_EQ(store.GetInt(QStringLiteral("Navigator"), QStringLiteral("Operation"), -1), 2);
}

}  // namespace
}  // namespace zv
