#pragma once
#include <memory>

namespace zv {

class CSqliteDatabase;

// One read transaction over a run of reads on a connection (the rows of a paint, say): the reads take
// the file's locks once, not once per statement, and see one state of the archive. Begins nothing when
// a transaction is open already; ends the one it began when destroyed. Writes belong outside.
class CSqliteReadScope {
  public:
    explicit CSqliteReadScope(std::shared_ptr<CSqliteDatabase> db);
    ~CSqliteReadScope();
    CSqliteReadScope(const CSqliteReadScope&) = delete;
    CSqliteReadScope& operator=(const CSqliteReadScope&) = delete;

    // True when this scope began the transaction.
    bool Began() const { return m_db != nullptr; }

  private:
    std::shared_ptr<CSqliteDatabase> m_db;  // null when nothing was begun
};

}  // namespace zv
