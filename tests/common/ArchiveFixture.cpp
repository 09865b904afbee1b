/*
 * Gives tests a fresh archive database in their home directory and a short way to run SQL on it,
 * with or without values.
 */
#include "ArchiveFixture.h"

#include "CArchiveSchema.h"
#include "TestEnvironment.h"

namespace zv::test {

QString NewArchive(const QString& name) {
    const QString path = TestHome() + QLatin1Char('/') + name;
    CArchiveSchema::CreateDatabase(path);
    return path;
}

CSqliteStatement Query(const CSqliteDatabase& db, const QString& sql, const QVariantList& values) {
    CSqliteStatement statement = db.Prepare(sql);
    // SQLite numbers parameters from 1, so values[0] goes to parameter 1.
    for (int i = 0; i < values.size(); ++i) statement.Bind(i + 1, values[i]);
    return statement;
}

void ExecSql(CSqliteDatabase& db, const QString& sql, const QVariantList& values) {
    if (values.isEmpty())
        db.Exec(sql);
    else
        Query(db, sql, values).Execute();
}

}  // namespace zv::test
