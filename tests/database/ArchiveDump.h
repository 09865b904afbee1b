#pragma once
#include <QList>
#include <QString>
#include <QVariant>
#include <map>

namespace zv::test {

// Every row of every table of the archive, in natural order, keyed by table name.
std::map<QString, QList<QVariantList>> DumpArchive(const QString& path);
// Runs SQL statements on the archive.
void ExecOn(const QString& path, const QString& sql);
// First column of the first row of the query.
QVariant QueryOn(const QString& path, const QString& sql);

}  // namespace zv::test
