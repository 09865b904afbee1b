#pragma once
#include <QString>

namespace zv {

// Gives every picture without a shooting date (BI_Date 0 or less) the date that its "Datum Zusatz" text
// (BI_Datum) names, when the text is a day-first date. Set up, then Run.
class COpDateCopy {
  public:
    explicit COpDateCopy(const QString& databasePath) : m_databasePath(databasePath) {}

    // Returns the number of pictures that got a date. All in one transaction: database errors raise and
    // change nothing.
    int Run();

  private:
    QString m_databasePath;
};

}  // namespace zv
