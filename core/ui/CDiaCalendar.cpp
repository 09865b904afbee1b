/*
 * Lets the user pick a date in a Qt calendar and carries it in and out as a day number. DateOf
 * turns the given number into the date selected at the start, and OK turns the selection back
 * through DayNumberOf. T_ODate does the counting in both directions.
 */
#include "CDiaCalendar.h"

#include <QCalendarWidget>

#include "DlgCDiaCalendar.h"
#include "HelpTopic.h"
#include "T_ODate.h"
#include "WinTypes.h"

namespace zv {
namespace {}  // namespace

CDiaCalendar::CDiaCalendar(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaCalendar::kTemplate), parent) {}

int CDiaCalendar::DayNumberOf(const QDate& date) {
    if (!date.isValid() || date < FirstDate() || date > LastDate()) return -1;
    T_ODate picked;
    picked.Set(date.year(), static_cast<std::int16_t>(date.month()), static_cast<std::int16_t>(date.day()));
    return picked.GetDayNumber();
}

QDate CDiaCalendar::DateOf(int dayNumber) {
    if (dayNumber < 0) return QDate();
    T_ODate date;
    date.SetDayNumber(dayNumber);
    const QDate result(date.GetYear(), date.GetMonth(), date.GetDay());
    // A number past the last date gives an invalid date, which OnInitDialog replaces by today.
    return result.isValid() && result <= LastDate() ? result : QDate();
}

QWidget* CDiaCalendar::CreateCustomControl(const CControlTemplate& control, QWidget* parent) {
    if (control.id != DlgCDiaCalendar::Calendar) return nullptr;
    auto* calendar = new QCalendarWidget(parent);
    // The same limits that DayNumberOf tests, so a date picked here can be converted.
    calendar->setDateRange(FirstDate(), LastDate());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setLocale(QLocale(QLocale::German, QLocale::Germany));
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    return calendar;
}

QCalendarWidget* CDiaCalendar::Calendar() const {
    return Item<QCalendarWidget>(DlgCDiaCalendar::Calendar);
}

bool CDiaCalendar::OnInitDialog() {
    // DateOf accepts 0 as 1 January 1900, but here 0 means that no date was given, so that day
    // cannot be preselected.
    const QDate start = m_dayNumber > 0 ? DateOf(m_dayNumber) : QDate();
    Calendar()->setSelectedDate(start.isValid() ? start : QDate::currentDate());
    return true;
}

void CDiaCalendar::OnOK() {
    const int picked = DayNumberOf(Calendar()->selectedDate());
    if (picked < 0) return;  // nothing in the range is selected
    m_dayNumber = picked;
    EndDialog(IDOK);
}

void CDiaCalendar::OnHelpKey() {
    SendHelpTopic(0);
}

}  // namespace zv
