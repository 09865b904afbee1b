#pragma once
#include <QString>
#include <array>
#include <memory>
#include <vector>

#include "CBackupFormat.h"
#include "CFileSDF.h"
#include "CSqliteStatement.h"

namespace zv {

class IBackupProgress;
class CSqliteDatabase;

// Reads a backup file: first checks the whole file, then adds its rows to an emptied database.
class CBackupReader {
  public:
    explicit CBackupReader(CFileSDF& file);
    ~CBackupReader();

    // Reads the whole file once: version in 3..11, every record complete with the separators of its type,
    // the tables' sections in the writer's order, the file ending with the last record's CR LF; files
    // with an end record hold the records it counts, other files with a version record hold the section
    // that every archive has. False when the file is not a backup file that can be restored whole.
    bool Check();
    // Why Check refused the file, as a sentence for the user; empty when it has nothing to add to "not a
    // backup file of a version that can be read".
    const QString& Problem() const { return m_problem; }
    int Version() const { return m_version; }
    bool IsOwnFormat() const { return m_ownFormat; }
    // Records of each type found by Check.
    int RecordCount(int type) const { return m_counts.at(type); }

    // Adds every record of the checked file to db (inside the caller's transaction).
    void AddRecords(CSqliteDatabase& db, IBackupProgress& progress);

  private:
    struct Inserter;

    bool ReadHeader();
    bool Refuse(const QString& problem);
    bool CheckCounts(const std::vector<int>& promised);
    void PrepareInserters(CSqliteDatabase& db);
    void AddRecord(Inserter& inserter);
    bool ResolvePicture(const QByteArray& number, int fieldIndex, qint64* pictureNr);

    CFileSDF& m_file;
    int m_version = backup::kVersionWithoutRecord;
    bool m_hasVersionRecord = false;
    bool m_ownFormat = false;
    bool m_counted = false;  // the file promises an end record
    QString m_problem;
    std::array<int, CFileSDF::kRecordTypes> m_counts{};
    std::vector<std::unique_ptr<Inserter>> m_inserters;
    std::unique_ptr<CSqliteStatement> m_pictureByNumber;
    std::unique_ptr<CSqliteStatement> m_pictureByNr;
};

}  // namespace zv
