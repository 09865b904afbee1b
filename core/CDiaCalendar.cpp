/*
 * Lets the user pick one date from a calendar and keeps it as a day count from FirstDate(), which
 * is day 0. OnInitDialog turns the stored count into a selection, and OnOK turns the selection
 * back into a count and closes the dialog.
 */
#include "CDiaCalendar.h"

#include <QCalendarWidget>

#include "HelpTopic.h"
#include "WinTypes.h"

namespace zv {
namespace {

constexpr int kCalendar = 1933;

}  // namespace

CDiaCalendar::CDiaCalendar(QWidget* parent) : CDialogBase(QStringLiteral("CDiaCalendar"), parent) {}

// Inverse of DateOf; -1 stands for an invalid date or one outside the range, both ends of which
// are included.
int CDiaCalendar::DayNumberOf(const QDate& date) {
    if (!date.isValid() || date < FirstDate() || date > LastDate()) return -1;
    return static_cast<int>(FirstDate().daysTo(date));
}

QDate CDiaCalendar::DateOf(int dayNumber) {
    if (dayNumber < 0) return QDate();
    const QDate date = FirstDate().addDays(dayNumber);
    return date <= LastDate() ? date : QDate();
}

QWidget* CDiaCalendar::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id != kCalendar) return nullptr;
    auto* calendar = new QCalendarWidget(parent);
    calendar->setDateRange(FirstDate(), LastDate());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    return calendar;
}

QCalendarWidget* CDiaCalendar::Calendar() const {
    return Item<QCalendarWidget>(kCalendar);
}

bool CDiaCalendar::OnInitDialog() {
    // A count of 0 or less, or one past LastDate(), opens the calendar on today's date.
    const QDate start = m_dayNumber > 0 ? DateOf(m_dayNumber) : QDate();
    Calendar()->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    return true;
}

void CDiaCalendar::OnOK() {
    const int picked = DayNumberOf(Calendar()->selectedDate());
    if (picked < 0) return;  // nothing in the range is selected
    // Stored only here, so a refused OK leaves the earlier number unchanged.
    m_dayNumber = picked;
    EndDialog(IDOK);
}

void CDiaCalendar::OnHelpKey() {
    SendHelpTopic(0);
}

}  // namespace zv
