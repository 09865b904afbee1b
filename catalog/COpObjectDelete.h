#pragma once
#include <QtGlobal>

namespace zv {

class CSqliteDatabase;

// Deletes an object in one transaction. A country (type 18) goes with its states, and its pictures get
// -1 as country and state; any other object's pictures get -1 in the columns of its type, so that no
// picture points at the number the next new object receives.
class COpObjectDelete {
  public:
    explicit COpObjectDelete(CSqliteDatabase& db);

    // Returns how many objects were deleted (0 when there is none with the number).
    int Run(qint16 nr);

  private:
    void ClearPictures(const QString& column, int nr);

    CSqliteDatabase& m_db;
};

}  // namespace zv
