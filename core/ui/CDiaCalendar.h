#pragma once
#include <QDate>

#include "CDialogBase.h"

class QCalendarWidget;

namespace zv {

// A month calendar from which the user picks a date, passed in and out as a day number
// (0 = 1 January 1900). Only dates from 1 January 1900 to 28 February 2100 can be picked: the range
// in which day numbers are exact.
class CDiaCalendar : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaCalendar(QWidget* parent = nullptr);

    // The date shown at the start; 0 or less (or a number outside the range) shows today.
    void SetDayNumber(int dayNumber) { m_dayNumber = dayNumber; }
    // After IDOK the picked date's day number; after IDCANCEL the number that was given.
    int GetDayNumber() const { return m_dayNumber; }

    static QDate FirstDate() { return QDate(1900, 1, 1); }
    static QDate LastDate() { return QDate(2100, 2, 28); }
    // Day number of a date in the range, -1 outside it.
    static int DayNumberOf(const QDate& date);
    // Date of a day number in the range, an invalid date outside it.
    static QDate DateOf(int dayNumber);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;

  private:
    QCalendarWidget* Calendar() const;

    int m_dayNumber = 0;
};

}  // namespace zv
