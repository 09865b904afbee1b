/*
 * Fills an archive database with single rows for the bulk change tests and reads keyword links
 * back in a comparable form. Each helper prepares its own statement, binds the values and runs it
 * at once, so no state is kept between calls. A picture has to be added before its columns can be
 * set.
 */
#include "BulkChangeFixture.h"

#include <QStringList>

#include "ArchiveFixture.h"

namespace zv::test {

std::shared_ptr<CSqliteDatabase> CreateBulkChangeArchive() {
    return std::make_shared<CSqliteDatabase>(NewArchive());
}

// Sets only the two numbers; the remaining columns keep the table's defaults until SetColumn
// changes them.
void AddPicture(CSqliteDatabase& db, int nr, const QString& nummer) {
    CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (?,?)"));
    insert.BindInt(1, nr);
    insert.BindText(2, nummer);
    insert.Execute();
}

void SetColumn(CSqliteDatabase& db, int pictureNr, const char* column, const QVariant& value) {
    // A column name cannot be bound as a parameter, so it is put into the SQL text and must be a
    // plain column name of Tbl_Bild. The value is bound. If no picture has the number, the update
    // changes no row and reports no error.
    CSqliteStatement update =
        db.Prepare(QStringLiteral("UPDATE Tbl_Bild SET %1=? WHERE BI_Nr=?").arg(QString::fromLatin1(column)));
    update.Bind(1, value);
    update.BindInt(2, pictureNr);
    update.Execute();
}

void AddLink(CSqliteDatabase& db, int pictureNr, int keywordNr, int type) {
    CSqliteStatement insert = db.Prepare(QStringLiteral(
        "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (?,?,?)"));
    insert.BindInt(1, pictureNr);
    insert.BindInt(2, keywordNr);
    insert.BindInt(3, type);
    insert.Execute();
}

QString Links(CSqliteDatabase& db, int pictureNr) {
    CSqliteStatement select =
        db.Prepare(QStringLiteral("SELECT LBS_StichwortNr, LBS_Typ FROM Tbl_LnkBildStichwort WHERE "
                                  "LBS_BildNr=? ORDER BY LBS_StichwortNr"));
    select.BindInt(1, pictureNr);
    // Bound parameters count from 1, result columns from 0. Keywords 3 and 12 with types 0 and 1
    // give "3:0 12:1"; a picture without links gives an empty text.
    QStringList links;
    while (select.Step()) links << QStringLiteral("%1:%2").arg(select.ColumnInt(0)).arg(select.ColumnInt(1));
    return links.join(QLatin1Char(' '));
}

void AddMedium(CSqliteDatabase& db, int mediumNr, const QString& path) {
    CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (?,?,?)"));
    insert.BindInt(1, mediumNr);
    // The name is derived from the number, so medium 4 is called "Medium 4" and tests only have to
    // choose a path.
    insert.BindText(2, QStringLiteral("Medium %1").arg(mediumNr));
    insert.BindText(3, path);
    insert.Execute();
}

void AddObject(CSqliteDatabase& db, int objectNr, int type, const QString& name, int parent) {
    CSqliteStatement insert = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_Objekt (OB_Nummer, OB_Typ, OB_Name, OB_Parent) VALUES (?,?,?,?)"));
    insert.BindInt(1, objectNr);
    insert.BindInt(2, type);
    insert.BindText(3, name);
    insert.BindInt(4, parent);
    insert.Execute();
}

void AddKeyword(CSqliteDatabase& db, int keywordNr, const QString& name) {
    CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?,?)"));
    insert.BindInt(1, keywordNr);
    insert.BindText(2, name);
    insert.Execute();
}

}  // namespace zv::test
