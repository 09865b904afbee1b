// Times the text export of 100,000 pictures with objects and keywords, every field, and the text import of
// that file into an empty archive as the program makes it (with the quick search's index) and into one
// without that index, beside the stock sqlite3 tool writing the same columns as CSV (one query with the
// object names joined, its file synced as ours is) and reading the file back with ".import --csv" into a
// table of those columns; our import is timed to its durable end (the archive's connection closed, its log
// copied into the file), as the tool's import ends. Fails when the record counts differ.
#include <QCoreApplication>
#include <QFile>
#include <cstdio>
#include <vector>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchTiming.h"
#include "CConnectionRegistry.h"
#include "CFieldName.h"
#include "CKvImportOption.h"
#include "COpTextExport.h"
#include "COpTextImport.h"
#include "COptionBildNr.h"
#include "CSqliteDatabase.h"
#include "ImagingFolders.h"
#include "PictureFields.h"

namespace {

using namespace zv;

// Not constant because main replaces it from the command line. Fill reads it, so it must be set
// before the source archive is made.
int kCount = 100000;
// The ten columns below thus give 400 objects. Fill and ObjectNr both derive object numbers from
// this value.
constexpr int kObjectsPerType = 40;
// The object types and the columns that hold them.
struct ObjectColumn {
    int type;
    const char* column;
};
// The position of an entry, not its type, decides its object numbers: the first has 1 to 40, the
// second 41 to 80, the last 361 to 400.
constexpr ObjectColumn kObjectColumns[] = {
    {4, "BI_Kamera"}, {5, "BI_Objektiv"},  {2, "BI_Film"},       {1, "BI_Blitz"},    {3, "BI_Filter"},
    {6, "BI_Stativ"}, {15, "BI_DigiWork"}, {20, "BI_Direction"}, {18, "BI_Country"}, {21, "BI_Zubehoer2"}};

// Picks an object of the right type for a picture. For index 2 and picture 7 it is 1 + 80 + (7 *
// 5) % 40 = 116, within that type's range of 81 to 120. The multiplier differs by type, so the
// columns do not change in step; where it shares a factor with 40, fewer objects are used, such as
// five at index 5.
int ObjectNr(int typeIndex, int picture) {
    return 1 + typeIndex * kObjectsPerType + (picture * (typeIndex + 3)) % kObjectsPerType;
}

// Fills the source archive in one transaction. Keywords and objects go in before the pictures and
// links that refer to them by number.
void Fill(CSqliteDatabase& db) {
    CSqliteTransaction transaction(db);
    bench::InsertKeywords(db, bench::kKeywords);
    CSqliteStatement object =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Objekt (OB_Nummer, OB_Typ, OB_Name) VALUES (?,?,?)"));
    int index = 0;
    for (const ObjectColumn& c : kObjectColumns) {
        for (int k = 0; k < kObjectsPerType; ++k) {
            // Must agree with the numbering in ObjectNr, or pictures would point to objects of
            // another type or to none.
            object.BindInt(1, 1 + index * kObjectsPerType + k);
            object.BindInt(2, c.type);
            // The name holds a semicolon and double quotes, for example BI_Kamera Nr. 0; "4".
            // These are the export's delimiter and text qualifier, so exporter and importer must
            // handle quoting.
            object.BindText(
                3, QStringLiteral("%1 Nr. %2; \"%3\"").arg(QLatin1String(c.column)).arg(k).arg(c.type));
            object.Execute();
            object.Reset();
        }
        ++index;
    }
    // Both strings are built from the same array in the same order, each part with a leading comma
    // because it continues a fixed list of 13 columns.
    QString columns;
    QString marks;
    for (const ObjectColumn& c : kObjectColumns) {
        columns += QStringLiteral(", ") + QLatin1String(c.column);
        marks += QStringLiteral(",?");
    }
    CSqliteStatement picture =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, "
                                  "BI_Date, BI_Time, BI_Ort2, BI_Title,"
                                  " BI_DigiFilePict, BI_Blende, BI_ISO, BI_PlaceCoordX, BI_Creator%1) VALUES "
                                  "(?,?,?,?,?,?,?,?,?,?,?,?,?%2)")
                       .arg(columns, marks));
    CSqliteStatement link = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?,?)"));
    for (int nr = 1; nr <= kCount; ++nr) {
        picture.BindInt(1, nr);
        picture.BindText(2, QStringLiteral("ZV-%1").arg(nr, 7, 10, QLatin1Char('0')));
        picture.BindText(3, QStringLiteral("Sommer %1").arg(1990 + nr % 35));
        // Holds a line break, quotes and a semicolon, so one record spans two lines of the file
        // and cannot be read line by line.
        picture.BindText(4,
                         QStringLiteral("Beschreibung des Bildes %1\r\nmit \"zweiter\" Zeile; Ende").arg(nr));
        picture.BindInt(5, 30000 + (nr * 37) % 15000);
        picture.BindInt(6, (nr * 13) % 86400);
        picture.BindText(7, bench::PlaceOf(nr));
        // 100003 is prime, so titles do not repeat within the first 100,003 pictures, and their
        // order differs from that of the record numbers.
        picture.BindText(8, QStringLiteral("Titel %1").arg((nr * 31) % 100003));
        picture.BindText(9, QStringLiteral("Reise/%1/IMG_%2.JPG").arg(nr % 300).arg(nr));
        picture.BindDouble(10, 2.8);
        // Runs in steps of 100 from 100 to 6400.
        picture.BindInt(11, qint64{100} * (1 + nr % 64));
        picture.BindDouble(12, 7.25 + nr % 100);
        picture.BindText(13, QStringLiteral("Fotograf %1").arg(nr % 50));
        // The object columns follow the 13 fixed parameters, so they take 14 to 23.
        for (int c = 0; c < static_cast<int>(std::size(kObjectColumns)); ++c)
            picture.BindInt(14 + c, ObjectNr(c, nr));
        picture.Execute();
        picture.Reset();
        // Three links per picture, 300,000 rows for the default count.
        for (int k = 0; k < 3; ++k) {
            link.BindInt(1, nr);
            link.BindInt(2, bench::KeywordOf(nr, k));
            link.Execute();
            link.Reset();
        }
    }
    transaction.Commit();
}

// The fields the export offers, in ascending order.
std::vector<int> Fields() {
    // A field number with an empty name is skipped, so a position in this list is not the field
    // number. Export mapping, import mapping and the reference table's columns all use the
    // positions.
    std::vector<int> fields;
    const CFieldName names(1);
    for (int field = 1; field <= 59; ++field)
        if (!names.GetName(static_cast<std::uint32_t>(field)).isEmpty()) fields.push_back(field);
    return fields;
}

// The same columns as one query: object names and the medium joined, keywords as a group.
QString ReferenceQuery() {
    // Built as two strings, since each joined column adds to the SELECT list as well as to the
    // joins that must follow FROM.
    QString select = QStringLiteral(
        "SELECT b.BI_Nummer, b.BI_Datum, b.BI_Ort2, b.BI_Beschreibung, b.BI_Format, b.BI_Quality");
    QString joins;
    // Each column joins the object table again under its own alias: BI_Film adds o_BI_Film.OB_Name
    // and a join on o_BI_Film.OB_Nummer = b.BI_Film. A LEFT JOIN keeps pictures without such an
    // object; an inner join would drop them and make the row count fall short.
    const auto object = [&](const char* column) {
        const QString alias = QStringLiteral("o_%1").arg(QLatin1String(column));
        select += QStringLiteral(", %1.OB_Name").arg(alias);
        joins += QStringLiteral(" LEFT JOIN Tbl_Objekt %1 ON %1.OB_Nummer = b.%2")
                     .arg(alias, QLatin1String(column));
    };
    object("BI_Kamera");
    object("BI_Objektiv");
    select += QStringLiteral(", b.BI_Brennweite, b.BI_Blende, b.BI_Verschlusszeit");
    object("BI_Film");
    object("BI_Blitz");
    object("BI_Filter");
    // The keywords come from a subquery that joins them with semicolons into one value. A plain
    // join would give a row for each keyword, three per picture here.
    select += QStringLiteral(
        ", b.BI_Korrektur, (SELECT group_concat(s.ST_Name, ';') FROM Tbl_LnkBildStichwort l JOIN "
        "Tbl_Stichwort s"
        " ON s.ST_Nummer = l.LBS_StichwortNr WHERE l.LBS_BildNr = b.BI_Nr), b.BI_Bemerkungen, b.BI_Standort,"
        " b.BI_Model");
    for (const char* column :
         {"BI_Duplikat", "BI_TypOriginal", "BI_AufnahmeArt", "BI_Stativ", "BI_Zubehoer1", "BI_KorrekturBlitz",
          "BI_PrgBelichtung", "BI_KorrekturBelichtung", "BI_ZeitBelichtung"})
        object(column);
    select += QStringLiteral(", b.BI_DigiPixBreite, b.BI_DigiPixHoehe, m.ME_Path, b.BI_DigiFilePict");
    joins += QStringLiteral(" LEFT JOIN Tbl_Medium m ON m.ME_Nr = b.BI_DigiMedium");
    object("BI_DigiWork");
    select += QStringLiteral(
        ", b.BI_WorkNote, b.BI_DigiOnlineDB, b.BI_Location, b.BI_DocumentName, b.BI_Title, b.BI_Date,"
        " b.BI_Time");
    object("BI_Direction");
    select += QStringLiteral(", b.BI_PlaceCoordX, b.BI_PlaceCoordY, b.BI_PlaceHeight");
    object("BI_State");
    object("BI_Country");
    select += QStringLiteral(
        ", b.BI_Creator, b.BI_CopyrightInfo, b.BI_CopyrightURL, b.BI_DigiShop, b.BI_Preisklasse, b.BI_ISO");
    // Fetched by a subquery instead of a join; it gives NULL when there is no such object, and the
    // row stays.
    const QString aspect =
        QStringLiteral(", (SELECT OB_Name FROM Tbl_Objekt WHERE OB_Nummer = b.BI_Zubehoer2)");
    // Sorted by record number because our export is given its pictures in that order too.
    return select + aspect + QStringLiteral(" FROM Tbl_Bild b") + joins +
           QStringLiteral(" ORDER BY b.BI_Nr;");
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    QCoreApplication app(argc, argv);
    kCount = bench::CountArgument(argc, argv, kCount);
    const QString source = home.FilePath(QStringLiteral("source.db"));
    bench::MakeArchiveWith(source, &Fill);
    // The sqlite3 tool loads this extension before it runs the query on our archive.
    const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/zvcollation");

    const std::vector<int> fields = Fields();
    // One option object serves export and import, so the file is read back with the delimiters and
    // qualifier it was written with. Just the field mapping is replaced in between.
    CKvImportOption option;
    option.SetFilename(home.FilePath(QStringLiteral("export.txt")));
    option.SetDelimField(CKvImportOption::kDelimSemicolon);
    option.SetDelimKey(CKvImportOption::kDelimSemicolon);
    option.SetTextDetect(CKvImportOption::kQualifierDouble);
    // The first line carries the field names, as .headers on does for the reference file.
    option.SetFirstLineName(1);
    for (int index = 0; index < static_cast<int>(fields.size()); ++index)
        option.GetAccessTable()->SetAt(index, -1, fields[index]);
    std::vector<qint32> pictures;
    for (int nr = 1; nr <= kCount; ++nr) pictures.push_back(nr);

    // Declared outside the timed lambda, because its outcome and line count are checked at the
    // end.
    COpTextExport::CResult exported;
    const double exportSeconds =
        bench::TimeMs([&] { exported = COpTextExport(source, option, CFieldName(1)).Run(pictures); }) / 1000;
    // Closes our connection to the archive before the sqlite3 tool opens the same file.
    CConnectionRegistry::Close(source);
    const QString csv = home.FilePath(QStringLiteral("reference.csv"));
    // Ours puts its file on disk before it ends: the reference's file too.
    const double referenceToolSeconds = bench::RunSqlite3(
        source, QStringLiteral(".bail on\n.load '%1'\n.headers on\n.mode csv\n.once '%2'\n%3\n")
                    .arg(extension, csv, ReferenceQuery()));
    const double referenceSyncSeconds = bench::SyncMs(csv) / 1000;
    const double referenceExportSeconds = referenceToolSeconds + referenceSyncSeconds;

    // Into an empty archive as the program makes it, with the quick search's index, and into one without
    // that index (as the figure was first taken); the matching mapping (the medium is not read back).
    option.GetAccessTable()->Clear();
    // The index is the column in the file. Leaving out the medium makes a gap at its position, and
    // the later columns keep their numbers.
    for (int column = 0; column < static_cast<int>(fields.size()); ++column)
        if (fields[column] != static_cast<int>(EPictureField::Medium))
            option.GetAccessTable()->SetAt(column, column, fields[column]);
    // Set by both imports, so after the second call they hold the values of the import without the
    // index.
    int imported = 0;
    int importResult = 0;
    // Imports the file into a new archive and returns the seconds, or -1 when the import did not
    // finish or the number of inserted pictures is wrong. Creating the archive is outside the
    // timed part.
    const auto importInto = [&](const QString& name, bool quickSearchIndex) {
        const QString target = home.FilePath(name);
        bench::MakeArchiveWith(
            target, [](CSqliteDatabase&) {}, quickSearchIndex);
        // To the durable end, as the reference's .import ends: the last commits copied into the archive
        // file and the connection closed.
        const double seconds = bench::TimeMs([&] {
                                   COpTextImport run(target, option, COptionBildNr());
                                   importResult = run.Run();
                                   imported = run.Counters().inserted;
                                   CConnectionRegistry::Close(target);
                               }) /
                               1000;
        return importResult == COpTextImport::kDone && imported == kCount ? seconds : -1.0;
    };
    const double importSeconds = importInto(QStringLiteral("target.db"), true);
    const double importNoIndexSeconds = importInto(QStringLiteral("target-noindex.db"), false);

    const QString reference = home.FilePath(QStringLiteral("reference.db"));
    // One untyped column per exported field, named c0, c1 and so on.
    QStringList columns;
    for (int c = 0; c < static_cast<int>(fields.size()); ++c) columns << QStringLiteral("c%1").arg(c);
    // The table is created first, so .import would take the header line for data; --skip 1 leaves
    // it out.
    const double referenceImportSeconds = bench::RunSqlite3(
        reference, QStringLiteral(".bail on\nCREATE TABLE t (%1);\n.import --csv --skip 1 '%2' t\n")
                       .arg(columns.join(QStringLiteral(", ")), csv));
    // A time that is not positive counts as a failed run of the tool. This is tested before the
    // reference database is opened.
    if (referenceToolSeconds <= 0 || referenceImportSeconds <= 0) return 1;
    CSqliteDatabase check(reference, CSqliteDatabase::OpenMode::ReadOnly);
    const int referenceRows = check.QueryValue(QStringLiteral("SELECT COUNT(*) FROM t")).toInt();
    // The export's line count must equal the number of pictures, although the file also has a
    // header and descriptions with line breaks, so it has to count records. The negative times are
    // the failures reported by importInto.
    if (exported.outcome != COpTextExport::EOutcome::Written || exported.lines != kCount ||
        importSeconds < 0 || importNoIndexSeconds < 0 || referenceRows != kCount) {
        std::fprintf(stderr, "text_exchange: counts differ: export %d, import %d (result %d), sqlite3 %d\n",
                     exported.lines, imported, importResult, referenceRows);
        return 1;
    }
    std::printf(
        "text_export: %d pictures, %zu fields, ours %.3f s, sqlite3 .mode csv %.3f s (of it the sync "
        "%.3f s)\n",
        kCount, fields.size(), exportSeconds, referenceExportSeconds, referenceSyncSeconds);
    std::printf(
        "text_import: ours %.3f s (into an archive without the quick search's index %.3f s), sqlite3 "
        ".import --csv %.3f s\n",
        importSeconds, importNoIndexSeconds, referenceImportSeconds);
    // Ratios are ours over the reference, so below 1 means ours is faster. Both import ratios
    // divide by the same reference time, so their difference comes from the quick search's index.
    std::printf("RATIO text_export %.2f\n", exportSeconds / referenceExportSeconds);
    std::printf("RATIO text_import %.2f\n", importSeconds / referenceImportSeconds);
    std::printf("RATIO text_import_noindex %.2f\n", importNoIndexSeconds / referenceImportSeconds);
    return 0;
}
