#pragma once
#include <QString>
#include <QVariantList>

#include "CSqliteDatabase.h"

namespace zv::test {

// A new, empty archive database (schema and version row) in the test's HOME.
QString NewArchive(const QString& name = QStringLiteral("archive.db"));

// The statement with the values bound in order.
CSqliteStatement Query(const CSqliteDatabase& db, const QString& sql, const QVariantList& values = {});
// Runs sql with the values bound in order; without values sql may hold several statements.
void ExecSql(CSqliteDatabase& db, const QString& sql, const QVariantList& values = {});

}  // namespace zv::test
