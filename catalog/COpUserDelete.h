#pragma once
#include <QtGlobal>

namespace zv {

class CSqliteDatabase;

// Deletes a web user with its keyword and picture links in one transaction, so that no later user
// inherits its gallery access.
class COpUserDelete {
  public:
    explicit COpUserDelete(CSqliteDatabase& db);

    // False when there is no user with the number.
    bool Run(qint32 nr);

  private:
    CSqliteDatabase& m_db;
};

}  // namespace zv
