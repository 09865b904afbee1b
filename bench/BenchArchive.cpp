/*
 * Builds SQLite archives for the benches, with rows computed from their numbers instead of drawn
 * at random, so that repeated runs work on the same data. MakeArchiveWith does the building: it
 * creates the tables, lets a callback write the rows and adds the indexes last. MakeArchive and
 * MakeFileArchive supply the callbacks. MakeArchive can also keep a finished archive in a shared
 * folder and hand out copies of it.
 */
#include "BenchArchive.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "CArchiveSchema.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv::bench {

namespace {

// PlaceOf picks from here with nr % 12, so the number of names and that divisor must stay equal:
// with fewer names it would read past the end.
const char* const kPlaces[] = {"Äschi",   "Zürich", "Köln",  "Öhningen", "Überlingen", "ärmel",
                               "München", "Bern",   "Straß", "Graz",     "Öl",         "Übach"};

// The rows: keywords, pictures and five keyword links per picture, in one transaction.
void FillArchive(CSqliteDatabase& db) {
    CSqliteTransaction transaction(db);
    InsertKeywords(db, kKeywords);
    CSqliteStatement picture = db.Prepare(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, BI_Date, BI_Time, BI_Ort2, "
        "BI_Title, BI_DatumCr, BI_DigiFilePict, BI_ImportNew, BI_Kamera) VALUES (?,?,?,?,?,?,?,?,?,?,?,?)"));
    CSqliteStatement link = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?,?)"));
    for (int nr = 1; nr <= kPictures; ++nr) {
        picture.BindInt(1, nr);
        picture.BindText(2, PictureNumber(nr));
        picture.BindText(3, QStringLiteral("Sommer %1").arg(1990 + nr % 35));
        picture.BindText(4, QStringLiteral("Beschreibung des Bildes %1").arg(nr));
        // Gives 30000 to 44999: picture 1000 has 37000 % 15000 = 7000 and so 37000. The product
        // reaches 37,000,000 for a million pictures, well within int.
        picture.BindInt(5, 30000 + (nr * 37) % 15000);
        picture.BindInt(6, (nr * 13) % 86400);
        picture.BindText(7, PlaceOf(nr));
        picture.BindText(8, QStringLiteral("Titel %1").arg((nr * 31) % 100003));
        picture.BindInt(9, 44000 + nr % 2000);
        picture.BindText(10, QStringLiteral("Reise/%1/IMG_%2.JPG").arg(nr % 300).arg(nr));
        picture.BindInt(11, nr % kNewPictures == 0 ? 1 : 0);
        picture.BindInt(12, CameraOf(nr));
        picture.Execute();
        // SQLite takes new bindings only on a statement that has been reset.
        picture.Reset();
        for (int k = 0; k < 5; ++k) {
            link.BindInt(1, nr);
            link.BindInt(2, KeywordOf(nr, k));
            link.Execute();
            link.Reset();
        }
    }
    transaction.Commit();
}

}  // namespace

void InsertKeywords(CSqliteDatabase& db, int count) {
    CSqliteStatement keyword =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?,?)"));
    for (int nr = 1; nr <= count; ++nr) {
        keyword.BindInt(1, nr);
        keyword.BindText(2, QStringLiteral("Stichwort %1").arg(nr));
        keyword.Execute();
        keyword.Reset();
    }
}

// The factor moves neighbours apart: of a million pictures, 1 becomes "ZV-0007919", 2 "ZV-0015838"
// and 10 "zv-0079190". 7919 shares no factor with either size of kPictures, so the numbers from 1
// to kPictures stay distinct. The product passes the int range near the end, hence qint64.
QString PictureNumber(int nr) {
    const int scattered = static_cast<int>((static_cast<qint64>(nr) * 7919) % kPictures);
    return QStringLiteral("%1-%2")
        .arg(nr % 10 == 0 ? QStringLiteral("zv") : QStringLiteral("ZV"))
        .arg(scattered, 7, 10, QLatin1Char('0'));
}

// 12 and 997 share no factor, so a place returns only after 11964 pictures. Picture 1 is "Zürich
// 1", 13 is "Zürich 13" and 997 is "Zürich 0".
QString PlaceOf(int nr) {
    return QStringLiteral("%1 %2").arg(QString::fromUtf8(kPlaces[nr % 12])).arg(nr % 997);
}

int CameraOf(int nr) {
    return nr % 50;
}

// The leading 1 keeps the result within 1 to kKeywords, the numbers InsertKeywords writes. Picture
// 1 gets 6, 403, 800, 1197 and 1594. The five differ for every picture, as the widest gap, 4 * 397
// = 1588, is below 2000.
int KeywordOf(int nr, int link) {
    return 1 + (nr * 5 + link * 397) % kKeywords;
}

// The name of the shared file carries the picture count and the index flag, so a small run does
// not pick up the full archive. A change to the schema or to FillArchive does not alter the name:
// the old file stays in use until it is deleted.
void MakeArchive(const QString& path, bool quickSearchIndex) {
    const QString shared = qEnvironmentVariable("ZV_BENCH_DATA");
    if (shared.isEmpty()) {
        MakeArchiveWith(path, &FillArchive, quickSearchIndex);
        return;
    }
    // Made once in the shared folder (under a temporary name, so that a bench started meanwhile never
    // copies half a file), then copied for each run.
    const QString made = QDir(shared).filePath(
        QStringLiteral("archive-%1%2.db").arg(kPictures).arg(quickSearchIndex ? "-index" : ""));
    if (!QFileInfo::exists(made)) {
        const QString making = made + QStringLiteral(".%1.part").arg(QCoreApplication::applicationPid());
        // Clears what an earlier process with the same id may have left half written.
        QFile::remove(making);
        MakeArchiveWith(making, &FillArchive, quickSearchIndex);
        // QFile::rename does not replace an existing file. It fails when another bench finished
        // the same archive first; this one is then dropped and the other used.
        if (!QFile::rename(making, made)) QFile::remove(making);
    }
    // QFile::copy refuses to overwrite, so an earlier archive at path has to go first.
    QFile::remove(path);
    if (!QFile::copy(made, path)) qFatal("cannot copy %s", qPrintable(made));
    // The copy takes over the permissions of the shared file; this makes sure that its owner can
    // write to it.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

void MakeArchiveWith(const QString& path, const std::function<void(CSqliteDatabase&)>& fill,
                     bool quickSearchIndex) {
    QStringList lines = CArchiveSchema::SchemaText().split(QLatin1Char('\n'));
    // Comment lines go first, since a semicolon in one would split the text in the wrong place.
    // The split knows no SQL, so the schema must not hold a semicolon inside a statement.
    lines.removeIf([](const QString& line) { return line.trimmed().startsWith(QLatin1String("--")); });
    QStringList tables;
    QStringList indexes;
    for (const QString& text : lines.join(QLatin1Char('\n')).split(QLatin1Char(';'))) {
        const QString statement = text.trimmed();
        if (statement.isEmpty()) continue;
        // Goes by the exact spelling: an index statement written in another way would land among
        // the tables and be built before the rows.
        const bool index = statement.startsWith(QLatin1String("CREATE INDEX")) ||
                           statement.startsWith(QLatin1String("CREATE UNIQUE INDEX"));
        (index ? indexes : tables) << statement + QLatin1Char(';');
    }
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadWriteCreate);
    // Without a journal nothing can be rolled back, so a build that breaks off has to be made
    // anew.
    db.Exec(QStringLiteral("PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF;"));
    db.Exec(tables.join(QLatin1Char('\n')));
    fill(db);
    db.Exec(indexes.join(QLatin1Char('\n')));
    if (quickSearchIndex) CArchiveSchema::AddMissingIndexes(db);
    // WAL mode is recorded in the database file, so later connections find it set.
    db.Exec(QStringLiteral("PRAGMA journal_mode=WAL;"));
}

void MakeFileArchive(const QString& path, const QStringList& files) {
    MakeArchiveWith(path, [&files](CSqliteDatabase& db) {
        CSqliteStatement insert = db.Prepare(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict) VALUES (?, ?, 0, ?)"));
        for (int i = 0; i < files.size(); ++i) {
            insert.Reset();
            insert.BindInt(1, i + 1);
            insert.BindText(2, QString::number(i + 1));
            insert.BindText(3, files[i]);
            insert.Step();
        }
    });
}

}  // namespace zv::bench
