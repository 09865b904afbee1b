#include "CSqliteDatabase.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <atomic>
#include <chrono>
#include <exception>
#include <future>

#include "CDbException.h"
#include "CSqliteRowBuffer.h"
#include "CStatementCache.h"
#include "CWalCheckpointer.h"
#include "CaseFolding.h"

namespace zv {

CSqliteDatabase::CSqliteDatabase(const QString& path, OpenMode mode)
    : m_path(path), m_cache(std::make_shared<CStatementCache>()) {
    if (mode != OpenMode::ReadWriteCreate && !QFileInfo(path).isFile()) {
        throw CDbException(SQLITE_CANTOPEN, QStringLiteral("Die Datei '%1' wurde nicht gefunden.").arg(path));
    }
    // A writable connection may commit on another thread (RunElsewhere): its own mutex makes a stray use
    // meanwhile wait instead of corrupting it.
    int flags = SQLITE_OPEN_FULLMUTEX;
    switch (mode) {
        case OpenMode::ReadWrite:
            flags |= SQLITE_OPEN_READWRITE;
            break;
        case OpenMode::ReadWriteCreate:
            flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
            break;
        case OpenMode::ReadOnly:
            flags = SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_READONLY;
            break;
    }
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
        sqlite3_close(m_db);
        m_db = nullptr;
        throw CDbException(rc, text);
    }
    try {
        if (mode != OpenMode::ReadOnly && sqlite3_db_readonly(m_db, "main") == 1) {
            throw CDbException(SQLITE_READONLY,
                               QStringLiteral("Die Datenbank '%1' ist schreibgeschützt.").arg(path));
        }
        sqlite3_busy_timeout(m_db, 5000);
        RegisterCaseFolding(m_db);
        CSqliteRowBuffer::Register(m_db);
        // Reading the schema makes a file that is no database fail here rather than at first use.
        QueryValue(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        if (mode != OpenMode::ReadOnly) {
            Exec(QStringLiteral("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"));
            m_checkpointer = std::make_unique<CWalCheckpointer>(path);
            m_checkpointer->Hook(m_db);
        }
    } catch (...) {
        sqlite3_close(m_db);
        m_db = nullptr;
        throw;
    }
}

CSqliteDatabase::~CSqliteDatabase() {
    // Idle statements would keep the connection open past its close; statements still held are
    // finalised when their holders give them back.
    m_cache->Close();
    if (m_checkpointer) {
        // A statement still held may commit after this: such commits go back to SQLite's own checkpoint.
        sqlite3_wal_autocheckpoint(m_db, 1000);
        // Its connection closes first, so that this one, the last, copies what is left of the log.
        m_checkpointer.reset();
    }
    if (m_db) {
        sqlite3_close_v2(m_db);
    }
}

void CSqliteDatabase::Exec(const QString& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &error);
    if (rc != SQLITE_OK) {
        const QString text = QString::fromUtf8(error ? error : sqlite3_errstr(rc));
        sqlite3_free(error);
        throw CDbException(rc, text, sql);
    }
}

void CSqliteDatabase::RunElsewhere(const std::function<void()>& work,
                                   const std::function<void()>& whileWaiting) {
    m_busyElsewhere = true;
    struct CGiveBack {
        std::atomic<bool>& busy;
        ~CGiveBack() { busy = false; }
    } giveBack{m_busyElsewhere};
    std::future<void> done = std::async(std::launch::async, work);
    // A failed wait does not cut the work short: its outcome is known before anything is raised.
    std::exception_ptr waitFailed;
    // A few milliseconds per turn, as short as a window's loop needs to stay smooth.
    do {
        if (!whileWaiting || waitFailed) continue;
        try {
            whileWaiting();
        } catch (...) {
            waitFailed = std::current_exception();
        }
    } while (done.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready);
    done.get();
    if (waitFailed) std::rethrow_exception(waitFailed);
}

CSqliteStatement CSqliteDatabase::Prepare(const QString& sql) const {
    return CSqliteStatement(m_db, sql);
}

CSqliteStatement CSqliteDatabase::PrepareCached(const QString& sql) const {
    return CSqliteStatement(m_db, m_cache->Take(sql), sql, m_cache);
}

QVariant CSqliteDatabase::QueryValue(const QString& sql) const {
    CSqliteStatement stmt(m_db, sql);
    return stmt.Step() ? stmt.ColumnValue(0) : QVariant();
}

qint64 CSqliteDatabase::LastInsertRowId() const {
    return sqlite3_last_insert_rowid(m_db);
}

int CSqliteDatabase::Changes() const {
    return sqlite3_changes(m_db);
}

qint64 CSqliteDatabase::TotalChanges() const {
    return sqlite3_total_changes64(m_db);
}

qint64 CSqliteDatabase::DataVersion() const {
    return QueryValue(QStringLiteral("PRAGMA data_version")).toLongLong();
}

void CSqliteDatabase::LeaveLogTo(const CSqliteDatabase& other) {
    if (m_checkpointer && other.m_checkpointer) other.m_checkpointer->Hook(m_db);
}

bool CSqliteDatabase::InTransaction() const {
    return sqlite3_get_autocommit(m_db) == 0;
}

bool CSqliteDatabase::TableExists(const QString& table) const {
    CSqliteStatement stmt(m_db, QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=?"));
    stmt.BindText(1, table);
    return stmt.Step();
}

namespace {
std::atomic<int> g_savepointCounter{0};
}

CSqliteTransaction::CSqliteTransaction(CSqliteDatabase& db) : m_db(db) {
    if (m_db.InTransaction()) {
        m_savepoint = QStringLiteral("zv_sp%1").arg(++g_savepointCounter);
        m_db.Exec(QStringLiteral("SAVEPOINT ") + m_savepoint);
    } else {
        m_db.Exec(QStringLiteral("BEGIN IMMEDIATE"));
    }
}

CSqliteTransaction::~CSqliteTransaction() {
    if (m_open) {
        try {
            Rollback();
        } catch (...) {
            // A failed rollback leaves nothing more to undo here.
        }
    }
}

void CSqliteTransaction::Commit() {
    if (!m_open) return;
    m_db.Exec(m_savepoint.isEmpty() ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE ") + m_savepoint);
    m_open = false;
}

void CSqliteTransaction::Commit(const std::function<void()>& whileWaiting) {
    if (!m_open) return;
    if (m_savepoint.isEmpty()) {
        try {
            m_db.RunElsewhere([this] { m_db.Exec(QStringLiteral("COMMIT")); }, whileWaiting);
        } catch (...) {
            // Raised by the wait after a commit that went through: nothing is left to roll back.
            m_open = m_db.InTransaction();
            throw;
        }
    } else {
        m_db.Exec(QStringLiteral("RELEASE ") + m_savepoint);
    }
    m_open = false;
}

void CSqliteTransaction::Rollback() {
    if (!m_open) return;
    m_open = false;
    if (m_savepoint.isEmpty()) {
        m_db.Exec(QStringLiteral("ROLLBACK"));
    } else {
        m_db.Exec(QStringLiteral("ROLLBACK TO ") + m_savepoint + QStringLiteral("; RELEASE ") + m_savepoint);
    }
}

}  // namespace zv
