#pragma once
#include <QString>

struct sqlite3;

namespace zv::bench {

// The reference side of a search bench: a raw read-only sqlite3 connection to the archive with the
// collation ZVNOCASE registered (case folding only; LIKE stays SQLite's own).
class ReferenceConnection {
  public:
    explicit ReferenceConnection(const QString& path);
    ~ReferenceConnection();
    ReferenceConnection(const ReferenceConnection&) = delete;
    ReferenceConnection& operator=(const ReferenceConnection&) = delete;

    sqlite3* Handle() const { return m_db; }

  private:
    sqlite3* m_db = nullptr;
};

// Registers the archive's collation ZVNOCASE on a raw connection.
void AddCaseFoldCollation(sqlite3* db);

// Runs script in the stock sqlite3 tool on the archive, after ".bail on" and the archive's collation loaded
// from the extension beside the programs. The milliseconds it took, or -1 (the tool's errors printed).
double RunSqlite3(const QString& archive, const QString& script);

}  // namespace zv::bench
