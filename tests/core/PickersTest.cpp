/*
 * Tests two small selection dialogs: one picks a date and returns it as a day number, the other
 * asks whether an action applies to the marked entries or to all. The tests set the input, open
 * the dialog through RunModal, operate its controls in the callback, and read the getters after it
 * has closed. The dialogs take over a choice on OK only, so cancelling is checked in both. Help
 * requests from the second dialog are caught by a recording hub.
 */
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QTest>

#include "CDiaBildChangeType.h"
#include "CDiaCalendar.h"
#include "DialogChecks.h"
#include "DialogDriver.h"
#include "DlgCDiaBildChangeType.h"
#include "DlgCDiaCalendar.h"
#include "RecordingHub.h"
#include "TestEnvironment.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {
namespace {

// Finds the calendar by its control id. It is called from within the modal run, when the controls
// exist.
QCalendarWidget* Calendar(CDialogBase& d) {
    return d.Item<QCalendarWidget>(DlgCDiaCalendar::Calendar);
}

using test::Click;

TEST(Calendar, DayNumbersOfDates) {
    struct Case {
        QDate date;
        int dayNumber;
    };
    // Counting starts with 0 on 1 January 1900. As 1900 was no leap year, 28 February is 31 + 27 =
    // 58 and 1 March is 59. The first day of 2000 is 100 * 365 + 24 leap days = 36524. The last
    // valid day is 28 February 2100, number 73107.
    const Case cases[] = {
        {QDate(1900, 1, 1), 0},     {QDate(1900, 2, 28), 58},    {QDate(1900, 3, 1), 59},
        {QDate(2000, 1, 1), 36524}, {QDate(2024, 2, 29), 45349}, {QDate(2100, 2, 28), 73107},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CDiaCalendar::DayNumberOf(c.date), c.dayNumber) << c.date.toString().toStdString();
        EXPECT_EQ(CDiaCalendar::DateOf(c.dayNumber), c.date) << c.dayNumber;
    }
    // Dates just outside the range give -1, and numbers just outside it give an invalid date, so
    // callers have to check for both.
    EXPECT_EQ(CDiaCalendar::DayNumberOf(QDate(1899, 12, 31)), -1);
    EXPECT_EQ(CDiaCalendar::DayNumberOf(QDate(2100, 3, 1)), -1);
    EXPECT_FALSE(CDiaCalendar::DateOf(-1).isValid());
    EXPECT_FALSE(CDiaCalendar::DateOf(73108).isValid());
}

TEST(Calendar, PickingADateReturnsItsDayNumber) {
    CDiaCalendar dialog;
    dialog.SetDayNumber(45000);
    const int result = test::RunModal(dialog, [](CDialogBase& d) {
        // The given number must already be selected on opening, before the test picks another
        // date.
        EXPECT_EQ(Calendar(d)->selectedDate(), CDiaCalendar::DateOf(45000));
        test::ExpectControlsInside(d);
        test::SaveScreenshot(&d, QStringLiteral("CDiaCalendar"));
        Calendar(d)->setSelectedDate(QDate(2024, 2, 29));
        Click(d, IDOK);
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(dialog.GetDayNumber(), 45349);
}

TEST(Calendar, StartsOnTodayWithoutADateAndCancelKeepsTheGivenNumber) {
    // 0 is the day number of 1 January 1900, but as input to the dialog it means that no date is
    // given. -1 and 80000 lie outside 0 to 73107 and are treated alike.
    for (int given : {0, -1, 80000}) {
        CDiaCalendar dialog;
        dialog.SetDayNumber(given);
        EXPECT_EQ(test::RunModal(dialog,
                                 [](CDialogBase& d) {
                                     EXPECT_EQ(Calendar(d)->selectedDate(), QDate::currentDate());
                                     Calendar(d)->setSelectedDate(QDate(2024, 2, 29));
                                     Click(d, IDCANCEL);
                                 }),
                  IDCANCEL);
        // Cancel leaves even an unusable number as it was; it is neither corrected nor replaced by
        // today.
        EXPECT_EQ(dialog.GetDayNumber(), given);
    }
    // With no number set, OK without touching the calendar takes today's date.
    CDiaCalendar today;
    test::RunModal(today, [](CDialogBase& d) { Click(d, IDOK); });
    EXPECT_EQ(today.GetDayNumber(), CDiaCalendar::DayNumberOf(QDate::currentDate()));
}

TEST(Calendar, DatesOutsideTheRangeCannotBePicked) {
    CDiaCalendar dialog;
    dialog.SetDayNumber(100);
    test::RunModal(dialog, [](CDialogBase& d) {
        // One date before and one after the range. The test does not demand a certain date
        // afterwards, only one within the limits, so that the day number stays between 0 and
        // 73107.
        Calendar(d)->setSelectedDate(QDate(1850, 5, 1));
        Calendar(d)->setSelectedDate(QDate(2150, 5, 1));
        EXPECT_GE(Calendar(d)->selectedDate(), CDiaCalendar::FirstDate());
        EXPECT_LE(Calendar(d)->selectedDate(), CDiaCalendar::LastDate());
        Click(d, IDOK);
    });
    EXPECT_GE(dialog.GetDayNumber(), 0);
    EXPECT_LE(dialog.GetDayNumber(), 73107);
}

TEST(MarkedOrAll, KindsChooseCaptionQuestionAndHelpTopic) {
    struct Case {
        int kind;
        QString caption;
        QString question;
        std::vector<int> help;
    };
    const QString defaultCaption = QStringLiteral("Bilddaten ändern");
    const QString defaultQuestion = QStringLiteral("Welche Einträge sollen geändert werden ?");
    // An empty help list means that F1 sends no help message at all. The unknown kinds 7 and -1
    // borrow caption and question from kind 0, but not its help topic 56.
    const Case cases[] = {
        {0, defaultCaption, defaultQuestion, {56}},
        {1, "Bilddateien kopieren", "Die Bilddateien welcher Einträge sollen kopiert werden ?", {74}},
        {2, "Webgalerie erzeugen", "Welche Bilder sollen in der Webgalerie angezeigt werden ?", {85}},
        {3,
         "Daten und Bilder auf Webserver transferieren",
         "Welche Bilder sollen verarbeitet werden?",
         {104}},
        {4, "Metadaten importieren", "Die Metadaten welcher Bilddateien sollen importiert werden?", {103}},
        {5, "Neue Bilder freigeben", "Welche Bilder sollen freigegeben werden?", {}},
        {6, "Vorschaubilder erzeugen", "Zu welchen Fotos sollen Vorschaubilder erzeugt werden?", {}},
        {7, defaultCaption, defaultQuestion, {}},
        {-1, defaultCaption, defaultQuestion, {}},
    };
    for (const Case& c : cases) {
        // A new hub for each kind, so the list compared below holds only the messages of this
        // dialog.
        test::CRecordingHub hub;
        CDiaBildChangeType dialog(c.kind);
        test::RunModal(dialog, [&](CDialogBase& d) {
            EXPECT_EQ(d.windowTitle(), c.caption) << c.kind;
            EXPECT_EQ(d.GetDlgItemText(DlgCDiaBildChangeType::Question), c.question) << c.kind;
            if (c.kind == 6) test::SaveScreenshot(&d, QStringLiteral("CDiaBildChangeType"));
            // F1 has to be pressed while the dialog is open; the click on Cancel then ends the
            // run, as help does not close it.
            QTest::keyClick(&d, Qt::Key_F1);
            Click(d, IDCANCEL);
        });
        EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_HELP), c.help) << c.kind;
    }
}

// Scope 0 stands for the marked entries and 1 for all. The marked ones are preselected, so
// confirming without a choice affects the smaller set.
TEST(MarkedOrAll, ScopeIsMarkedUnlessAllIsChosen) {
    CDiaBildChangeType untouched(CDiaBildChangeType::kCopyFiles);
    EXPECT_EQ(test::RunModal(untouched,
                             [](CDialogBase& d) {
                                 EXPECT_TRUE(d.IsDlgButtonChecked(DlgCDiaBildChangeType::RadioMarked));
                                 EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaBildChangeType::RadioAll));
                                 Click(d, IDOK);
                             }),
              IDOK);
    EXPECT_EQ(untouched.GetScope(), 0);

    CDiaBildChangeType all(CDiaBildChangeType::kChangeData);
    test::RunModal(all, [](CDialogBase& d) {
        Click(d, DlgCDiaBildChangeType::RadioAll);
        // The two radio buttons exclude each other: choosing "all" must clear "marked".
        EXPECT_FALSE(d.IsDlgButtonChecked(DlgCDiaBildChangeType::RadioMarked));
        Click(d, IDOK);
    });
    EXPECT_EQ(all.GetScope(), 1);

    CDiaBildChangeType cancelled(CDiaBildChangeType::kChangeData);
    EXPECT_EQ(test::RunModal(cancelled,
                             [](CDialogBase& d) {
                                 Click(d, DlgCDiaBildChangeType::RadioAll);
                                 Click(d, IDCANCEL);
                             }),
              IDCANCEL);
    // The choice of "all" is dropped on Cancel, and the scope keeps its starting value 0.
    EXPECT_EQ(cancelled.GetScope(), 0);
    test::ExpectControlsInside(cancelled);
}

}  // namespace
}  // namespace zv
