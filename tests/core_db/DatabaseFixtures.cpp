/*
 * Writes a database file that holds just a version table, so that tests can offer a chosen version
 * or none.
 */
#include "DatabaseFixtures.h"

#include "CSqliteDatabase.h"
#include "TestFiles.h"

namespace zv::test {

QString MakeVersionDatabase(const QString& name, const std::optional<QString>& version) {
    const QString path =
        MakeTempFolder(QStringLiteral("db_") + name) + QLatin1Char('/') + name + QStringLiteral(".db");
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
    db.Exec(QStringLiteral("CREATE TABLE Tbl_Version (VE_Nummer TEXT)"));
    if (version) {
        // Parameters count from 1, and the row is written when Step runs the statement.
        CSqliteStatement insert =
            db.Prepare(QStringLiteral("INSERT INTO Tbl_Version (VE_Nummer) VALUES (?)"));
        insert.Bind(1, *version);
        insert.Step();
    }
    return path;
}

}  // namespace zv::test
