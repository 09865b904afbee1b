#pragma once
#include <QString>
#include <atomic>
#include <functional>
#include <memory>

#include "CSqliteStatement.h"

struct sqlite3;

namespace zv {

class CStatementCache;
class CWalCheckpointer;

// One SQLite connection, closed when destroyed. Every connection gets the case-folding collation
// "ZVNOCASE" and a LIKE that ignores case for all letters. A writable connection leaves the copying of its
// write-ahead log into the file to a thread of its own (CWalCheckpointer).
class CSqliteDatabase {
  public:
    enum class OpenMode {
        ReadWrite,        // the file must exist, be a database and be writable
        ReadWriteCreate,  // as ReadWrite, but an absent file is created
        ReadOnly,         // the file must exist and be a database
    };

    explicit CSqliteDatabase(const QString& path, OpenMode mode = OpenMode::ReadWrite);
    ~CSqliteDatabase();
    CSqliteDatabase(const CSqliteDatabase&) = delete;
    CSqliteDatabase& operator=(const CSqliteDatabase&) = delete;

    sqlite3* Handle() const { return m_db; }
    const QString& Path() const { return m_path; }

    // Runs one or more statements without results.
    void Exec(const QString& sql);
    // Runs work, which uses this connection, on a thread of its own while whileWaiting is called again and
    // again on this one (a progress window paints): a commit that writes hundreds of megabytes no longer
    // freezes the windows. Raises what work raises. Meanwhile the connection is that thread's:
    // IsBusyElsewhere tells this thread's other users to keep off it.
    void RunElsewhere(const std::function<void()>& work, const std::function<void()>& whileWaiting);
    bool IsBusyElsewhere() const { return m_busyElsewhere.load(); }
    CSqliteStatement Prepare(const QString& sql) const;
    // As Prepare, for statements run again and again: the statement comes from the connection's cache
    // and goes back to it, reset and without bindings, when destroyed. A second user of the text while
    // one holds it gets a statement of its own.
    CSqliteStatement PrepareCached(const QString& sql) const;
    // First column of the first row, or a null QVariant when the query gives no row.
    QVariant QueryValue(const QString& sql) const;

    qint64 LastInsertRowId() const;
    int Changes() const;
    // Rows changed through this connection since it opened, and a number that changes whenever another
    // connection commits: together they tell whether the file's content may have changed.
    qint64 TotalChanges() const;
    qint64 DataVersion() const;
    bool InTransaction() const;
    bool TableExists(const QString& table) const;
    // From now on the log that this connection's commits leave is copied into the file by other's thread
    // (a connection to the same file that outlives this one): a connection closed right after a large
    // commit leaves the copy to the one that stays open instead of cutting it short.
    void LeaveLogTo(const CSqliteDatabase& other);

  private:
    sqlite3* m_db = nullptr;
    QString m_path;
    std::shared_ptr<CStatementCache> m_cache;
    std::unique_ptr<CWalCheckpointer> m_checkpointer;
    std::atomic<bool> m_busyElsewhere = false;
};

// Begins a transaction (or a savepoint inside one) and rolls it back when destroyed uncommitted.
class CSqliteTransaction {
  public:
    explicit CSqliteTransaction(CSqliteDatabase& db);
    ~CSqliteTransaction();
    CSqliteTransaction(const CSqliteTransaction&) = delete;
    CSqliteTransaction& operator=(const CSqliteTransaction&) = delete;

    void Commit();
    // Commits on a thread of its own while whileWaiting is called here (CSqliteDatabase::RunElsewhere);
    // a savepoint is released at once.
    void Commit(const std::function<void()>& whileWaiting);
    void Rollback();

  private:
    CSqliteDatabase& m_db;
    QString m_savepoint;
    bool m_open = true;
};

}  // namespace zv
