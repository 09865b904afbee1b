#pragma once
#include <QString>
#include <vector>

#include "CBackupFormat.h"

namespace zv {

class IBackupProgress;
class CFileSDF;
class CSqliteDatabase;

// Writes every table of the archive database into an open backup file, in the order and with the fields
// of this system's own format.
class CBackupWriter {
  public:
    CBackupWriter(CSqliteDatabase& db, CFileSDF& file, IBackupProgress& progress);

    void WriteAll();

  private:
    void WriteVersion();
    // Returns the number of records written.
    int WriteTable(const backup::RecordLayout& layout);
    void WriteEnd(const std::vector<int>& counts);

    CSqliteDatabase& m_db;
    CFileSDF& m_file;
    IBackupProgress& m_progress;
};

}  // namespace zv
