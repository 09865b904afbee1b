#pragma once
#include <QString>
#include <QVariantList>
#include <map>

namespace zv::test {

// A new, empty archive database (schema and version row) in the test's folder.
QString NewArchive(const QString& name);
// Every row of every table of the archive, in natural order, keyed by table name.
std::map<QString, QList<QVariantList>> DumpArchive(const QString& path);
// Runs SQL statements on the archive.
void ExecOn(const QString& path, const QString& sql);
// First column of the first row of the query.
QVariant QueryOn(const QString& path, const QString& sql);

}  // namespace zv::test
