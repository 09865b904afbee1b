/*
 * Reads a whole archive into memory for comparison and runs single statements on it, over the
 * connection that the registry gives for the path.
 */
#include "ArchiveDump.h"

#include "CConnectionRegistry.h"

namespace zv::test {

std::map<QString, QList<QVariantList>> DumpArchive(const QString& path) {
    const auto db = CConnectionRegistry::ForPath(path);
    std::map<QString, QList<QVariantList>> dump;
    CSqliteStatement tables = db->Prepare(QStringLiteral(
        "SELECT name FROM sqlite_master WHERE type='table' AND name LIKE 'Tbl%' ORDER BY name"));
    while (tables.Step()) {
        const QString table = tables.ColumnText(0);
        CSqliteStatement rows = db->Prepare(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
        // The entry is made before the first row is read, so an empty table appears with an empty
        // list instead of being absent from the map.
        QList<QVariantList>& list = dump[table];
        while (rows.Step()) {
            QVariantList row;
            for (int i = 0; i < rows.ColumnCount(); ++i) row << rows.ColumnValue(i);
            list << row;
        }
    }
    return dump;
}

void ExecOn(const QString& path, const QString& sql) {
    CConnectionRegistry::ForPath(path)->Exec(sql);
}

QVariant QueryOn(const QString& path, const QString& sql) {
    return CConnectionRegistry::ForPath(path)->QueryValue(sql);
}

}  // namespace zv::test
