#pragma once
#include <QString>
#include <memory>

#include "CDbException.h"
#include "CSqliteDatabase.h"

namespace zv {

// A statement or connection failure of the SQL connection kit: the engine's code and text and the SQL.
class CADOException : public CDbException {
  public:
    using CDbException::CDbException;
    explicit CADOException(const CDbException& e) : CDbException(e.Code(), e.Message(), e.Sql()) {}
};

// An SQL connection to the archive database file named in its connection string
// ("Provider=...;Data Source=<path>"). It shares the thread's connection to that file with the record
// classes, so both see each other's writes at once.
class CADODatabase {
  public:
    void SetConnectionString(const QString& connectionString) { m_connectionString = connectionString; }
    const QString& GetConnectionString() const { return m_connectionString; }

    // Opens the file of connection (the kept string when empty); user and password are not used by a
    // file database. False when the string names no file or the file cannot be opened as a database.
    bool Open(const QString& connection = QString(), const QString& user = QString(),
              const QString& password = QString());
    void Close();
    bool IsOpen() const { return static_cast<bool>(m_db); }
    // Why the last Open failed.
    const QString& GetLastError() const { return m_lastError; }

    // The database file named by a connection string: the value of "Data Source".
    static QString DataSourceOf(const QString& connectionString);

    // The open connection; raises CADOException when there is none.
    CSqliteDatabase& Connection() const;

  private:
    QString m_connectionString;
    QString m_lastError;
    std::shared_ptr<CSqliteDatabase> m_db;
};

}  // namespace zv
