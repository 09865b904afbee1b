#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVariant>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace zv {

class CStatementCache;

// One prepared statement, finalised when destroyed (or, when it came from a connection's statement
// cache, given back to it). Parameters are numbered from 1, columns from 0.
class CSqliteStatement {
  public:
    CSqliteStatement(sqlite3* db, const QString& sql);
    ~CSqliteStatement();
    CSqliteStatement(CSqliteStatement&& other) noexcept;
    CSqliteStatement& operator=(CSqliteStatement&& other) noexcept;
    CSqliteStatement(const CSqliteStatement&) = delete;
    CSqliteStatement& operator=(const CSqliteStatement&) = delete;

    void BindNull(int index);
    void BindInt(int index, qint64 value);
    void BindDouble(int index, double value);
    void BindText(int index, const QString& value);
    void BindBlob(int index, const QByteArray& value);
    // Binds text given as UTF-8 bytes (no conversion; the bytes are copied).
    void BindUtf8(int index, QByteArrayView utf8);
    // Binds a pointer that only a table function asking for the same type can read (SQLite's pointer
    // passing); SQL sees NULL. The pointee must outlive the statement's run.
    void BindPointer(int index, void* pointer, const char* type);
    // Null QVariant binds NULL; numbers, texts and byte arrays bind as their type.
    void Bind(int index, const QVariant& value);

    // Runs one step: true when a row is available, false when done. Raises CDbException on failure.
    bool Step();
    // Runs the statement to its end (for statements without rows).
    void Execute();
    void Reset();
    void ClearBindings();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    bool IsNull(int column) const;
    qint64 ColumnInt64(int column) const;
    int ColumnInt(int column) const { return static_cast<int>(ColumnInt64(column)); }
    double ColumnDouble(int column) const;
    QString ColumnText(int column) const;
    QByteArray ColumnBlob(int column) const;
    // The column as UTF-8 text bytes, without a copy: valid until the next Step, Reset or column call.
    QByteArrayView ColumnUtf8(int column) const;
    QVariant ColumnValue(int column) const;

    const QString& Sql() const { return m_sql; }

  private:
    friend class CSqliteDatabase;
    // A statement of the cache's connection, given back to the cache when destroyed; prepared anew when
    // stmt is null.
    CSqliteStatement(sqlite3* db, sqlite3_stmt* stmt, const QString& sql,
                     std::shared_ptr<CStatementCache> cache);
    void Prepare();
    void Release() noexcept;
    [[noreturn]] void Fail(int rc) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_stmt = nullptr;
    QString m_sql;
    std::shared_ptr<CStatementCache> m_cache;
};

}  // namespace zv
