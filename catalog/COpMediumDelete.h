#pragma once
#include <QtGlobal>

namespace zv {

class CSqliteDatabase;

// Deletes a storage medium. Its pictures get the full path of their image file (the medium's folder
// joined with their file) and no medium, in the same transaction, so that each keeps its file.
class COpMediumDelete {
  public:
    explicit COpMediumDelete(CSqliteDatabase& db);

    // Returns how many pictures referred to the medium.
    int Run(qint16 mediumNr);

  private:
    CSqliteDatabase& m_db;
};

}  // namespace zv
