#pragma once
#include <QString>
#include <QVariant>
#include <QVariantList>

#include "CADODatabase.h"
#include "CSqliteStatement.h"

namespace zv {

// One SQL statement on an open CADODatabase, with its parameters ("?") bound in order.
class CADOCommand {
  public:
    CADOCommand(CADODatabase& db, const QString& sql) : m_db(db), m_sql(sql) {}

    void AddParameter(const QVariant& value) { m_parameters << value; }
    const QString& GetText() const { return m_sql; }

    // Runs a statement without rows; raises CADOException on failure.
    void Execute();
    // The prepared statement with the parameters bound; raises CADOException on failure.
    CSqliteStatement Prepare() const;

  private:
    CADODatabase& m_db;
    QString m_sql;
    QVariantList m_parameters;
};

}  // namespace zv
