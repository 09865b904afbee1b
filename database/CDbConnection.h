#pragma once
#include <QString>
#include <memory>

#include "CADODatabase.h"

namespace zv {

// One short-lived SQL connection to the archive database for one user action, built from the
// application data's connection text ("Provider=...;Data Source=<path>#0"): the text before the
// marker "#0" is the connection string.
class CDbConnection {
  public:
    explicit CDbConnection(const QString& connectionText);
    ~CDbConnection();
    CDbConnection(const CDbConnection&) = delete;
    CDbConnection& operator=(const CDbConnection&) = delete;

    // True when connected.
    bool Open();
    // The connection, or none before Open and after Close.
    CADODatabase* GetDatabase() const { return m_database.get(); }
    // Every connection of this system is to a database file.
    bool IsServer() const { return false; }
    // Safe without a connection, and twice.
    void Close();

    const QString& GetConnectionString() const { return m_connectionString; }

  private:
    QString m_connectionString;
    std::unique_ptr<CADODatabase> m_database;
};

}  // namespace zv
