// Times the web gallery's data (COpPrepareDbForWebModule and COpCreateWebImport: nine XML data sets and
// "data.txt") for an archive of 100,000 online pictures with web users and their links, against the stock
// sqlite3 tool writing the same rows of the same queries as HTML table rows (".mode html") in the same run,
// its file synced as ours are. Both sides must write the same number of rows.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>

#include "BenchArchive.h"
#include "BenchSize.h"
#include "BenchTiming.h"
#include "CConnectionRegistry.h"
#include "COpCreateWebImport.h"
#include "COpPrepareDbForWebModule.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace {

using namespace zv;

// The full sizes are the first values: 100,000 pictures with five keyword links each give 500,000
// link rows, by far the largest table that Fill writes.
const int kOnlinePictures = zv::bench::Sized(100000, 2000);
const int kUsers = zv::bench::Sized(100, 10);
const int kAliases = zv::bench::Sized(2000, 100);
const int kContentRows = zv::bench::Sized(3000, 100);

// Runs as the callback of MakeArchiveWith. The numeric values come from the running number by
// modular arithmetic instead of a random source, so repeated runs at the same size measure the
// same figures. One transaction spans all inserts, as SQLite would otherwise commit each row on
// its own.
void Fill(CSqliteDatabase& db) {
    CSqliteTransaction transaction(db);
    // The links further down compute keyword numbers from 1 to kKeywords. The reference script
    // joins them with Tbl_Stichwort, so a link whose keyword has no row there would drop out of
    // the result.
    bench::InsertKeywords(db, bench::kKeywords);
    // BI_DigiOnlineDB is the literal 1, so every picture passes the filter BI_DigiOnlineDB <> 0.
    // The thirteen columns therefore have only twelve placeholders, and index 10 below binds
    // BI_Zubehoer2.
    CSqliteStatement picture =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, "
                                  "BI_Date, BI_Time, BI_Ort2, BI_Title, "
                                  "BI_DatumCr, BI_DigiOnlineDB, BI_Zubehoer2, BI_CopyrightInfo, BI_Creator) "
                                  "VALUES (?,?,?,?,?,?,?,?,?,1,?,?,?)"));
    CSqliteStatement link = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?,?)"));
    for (int nr = 1; nr <= kOnlinePictures; ++nr) {
        picture.BindInt(1, nr);
        picture.BindText(2, bench::PictureNumber(nr));
        picture.BindText(3, QStringLiteral("Sommer %1").arg(1990 + nr % 35));
        // Both occurrences of %1 are replaced by the single arg call. The text holds characters
        // that XML and HTML must escape, and a line break. A break written as a bare newline into
        // data.txt would count as an extra record in main and fail the row check.
        picture.BindText(4,
                         QStringLiteral("Beschreibung des Bildes %1 & <mehr>\r\nzweite Zeile #%1").arg(nr));
        // Spreads the values over 30000 to 44999 out of picture order: picture 1000 gets 30000 +
        // 37000 % 15000 = 37000.
        picture.BindInt(5, 30000 + (nr * 37) % 15000);
        picture.BindInt(6, (nr * 13) % 86400);
        picture.BindText(7, bench::PlaceOf(nr));
        // 100003 is a prime above the full picture count, so no two pictures share a title, and
        // the titles do not follow the numbers: picture 3225 gets 99975, picture 3226 gets 3.
        picture.BindText(8, QStringLiteral("Titel %1").arg((nr * 31) % 100003));
        picture.BindInt(9, 44000 + nr % 2000);
        picture.BindInt(10, nr % 10);
        picture.BindText(11, QStringLiteral("© Fotograf %1").arg(nr % 40));
        picture.BindText(12, QStringLiteral("Müller %1").arg(nr % 70));
        picture.Execute();
        picture.Reset();
        for (int k = 0; k < 5; ++k) {
            link.BindInt(1, nr);
            link.BindInt(2, bench::KeywordOf(nr, k));
            link.Execute();
            // SQLite accepts no new bindings on a statement that has been stepped and not reset.
            link.Reset();
        }
    }
    // The recursive query counts from 1 to 10. Type 21 is the one that the first query of the
    // reference script selects.
    db.Exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 10) "
        "INSERT INTO Tbl_Objekt (OB_Nummer, OB_Name, OB_Typ) SELECT i, 'Format ' || i, 21 FROM n;"));
    db.Exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO Tbl_User (US_Account, US_Password) SELECT 'nutzer' || i, 'pw' || i FROM n;")
                .arg(kUsers));
    // The cross join with k gives each user two links, so Tbl_User must be filled before. With
    // more than 20 keywords, user 1 gets keywords 1 + 7 = 8 and 1 + 20 = 21.
    db.Exec(QStringLiteral("INSERT INTO Tbl_LnkUserStichwort (LUK_NrUser, LUK_NrStichwort) "
                           "SELECT US_Nr, 1 + (US_Nr * 7 + k.i * 13) % %1 FROM Tbl_User, "
                           "(SELECT 0 AS i UNION ALL SELECT 1) k;")
                .arg(bench::kKeywords));
    db.Exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO Tbl_Alias (AL_Name) SELECT 'Alias ' || i FROM n;")
                .arg(kAliases));
    db.Exec(QStringLiteral("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) "
                           "SELECT AL_Nr, 1 + (AL_Nr * 11) % %1 FROM Tbl_Alias;")
                .arg(bench::kKeywords));
    // Every fourth row has keyword 0 and so shows its own CO_Name in the reference query. Row 25
    // gets folder 1, keyword 25, parent 25 / 10 = 2 and level 2; row 8 gets folder 4, keyword 0,
    // parent 0 and level 3.
    db.Exec(QStringLiteral(
                "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                "INSERT INTO Tbl_Content (CO_NrFolder, CO_NrStichwort, CO_NrParent, CO_Level, CO_SortID, "
                "CO_Name) SELECT 1 + i % 5, CASE WHEN i % 4 = 0 THEN 0 ELSE i END, i / 10, 1 + i % 3, i, "
                "'Inhalt ' || i FROM n;")
                .arg(kContentRows));
    transaction.Commit();
}

// The rows the data sets write, as the stock tool's HTML table rows.
const char* const kReferenceScript = R"(.bail on
.load '%1'
.mode html
.output '%2'
SELECT OB_Nummer, OB_Name, OB_Typ, OB_Parent FROM Tbl_Objekt WHERE OB_Typ = 21 ORDER BY rowid;
SELECT BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, BI_Model, IFNULL(BI_Zubehoer2, -1), BI_DigiPixBreite,
  BI_DigiPixHoehe, BI_DatumCr, BI_DigiOnlineDB, BI_Location, BI_Ort2, BI_ImportNew, BI_Date, BI_Time,
  BI_CopyrightInfo, BI_Title, BI_CopyrightURL, BI_Creator, BI_DigiShop, BI_EventPic, BI_Preisklasse
  FROM Tbl_Bild WHERE BI_DigiOnlineDB <> 0 ORDER BY rowid;
SELECT ST_Nummer, ST_Name, ST_Parent, ST_New, ST_OnlineDB FROM Tbl_Stichwort WHERE ST_OnlineDB <> 0 ORDER BY rowid;
SELECT c.CO_Nr, c.CO_NrFolder, c.CO_NrStichwort, c.CO_NrParent, c.CO_Level, c.CO_SortID, IFNULL(s.ST_Name, c.CO_Name),
  c.CO_Name FROM Tbl_Content c LEFT JOIN Tbl_Stichwort s ON c.CO_NrStichwort > 0 AND s.ST_Nummer = c.CO_NrStichwort
  ORDER BY c.rowid;
SELECT * FROM Tbl_Alias;
SELECT l.LBS_BildNr, l.LBS_StichwortNr FROM Tbl_LnkBildStichwort l
  JOIN Tbl_Stichwort s ON s.ST_Nummer = l.LBS_StichwortNr JOIN Tbl_Bild b ON b.BI_Nr = l.LBS_BildNr
  WHERE s.ST_OnlineDB <> 0 AND b.BI_DigiOnlineDB <> 0 ORDER BY l.rowid;
SELECT a.LSA_Nr, a.LSA_NrStichwort, a.LSA_NrAlias FROM Tbl_LnkStichwortAlias a
  JOIN Tbl_Stichwort s ON s.ST_Nummer = a.LSA_NrStichwort WHERE s.ST_OnlineDB <> 0 ORDER BY a.rowid;
SELECT US_Nr, US_Account, US_Password, US_Locked, US_NrContent FROM Tbl_User ORDER BY rowid;
SELECT LUB_Nr, LUB_NrUser, LUB_NrBild FROM Tbl_LnkUserBild ORDER BY rowid;
)";

}  // namespace

// Each failure returns 1 before the RATIO line is printed, so a ratio appears only when both sides
// ran and their row counts match.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    // Removed with all its contents when main returns, including the archive and both sides'
    // output.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("web.db"));
    bench::MakeArchiveWith(path, Fill);
    auto db = CConnectionRegistry::ForPath(path);
    const QString out = folder.filePath(QStringLiteral("sqlimport"));
    QDir().mkpath(out);

    qint16 result = -1;
    // Timed apart to print its share, yet counted in our total. The reference reads the same
    // archive afterwards, so it sees the prepared state without paying for it.
    const double prepareMs = bench::TimeMs([&] { COpPrepareDbForWebModule::Run(*db, nullptr); });
    const double ourMs =
        prepareMs + bench::TimeMs([&] {
            result = COpCreateWebImport::Run(out + QStringLiteral("/data.txt"), true, nullptr, out, *db);
        });
    if (result != COpCreateWebImport::kOk) {
        std::fprintf(stderr, "web_datasets: the run failed with %d\n", result);
        return 1;
    }
    CConnectionRegistry::Close(path);

    const QString html = folder.filePath(QStringLiteral("rows.html"));
    // No file suffix is given, as the .load command of sqlite3 tries the platform's own.
    const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/zvcollation");
    QProcess tool;
    bool ok = false;
    double syncMs = 0;
    const double referenceMs = bench::TimeMs([&] {
        tool.start(QStringLiteral("sqlite3"), {path});
        // Leaves only the lambda; ok is still false, so the check after it ends the run.
        if (!tool.waitForStarted()) return;
        // The two-argument form of arg replaces both markers in one pass, so a percent sign in the
        // first path cannot be taken for a marker.
        tool.write(QString::fromLatin1(kReferenceScript).arg(extension, html).toUtf8());
        // The script has no quit command: the tool ends when its input ends. With the channel left
        // open, the unlimited wait on the next line would never return.
        tool.closeWriteChannel();
        // With ".bail on" the tool stops at the first error and exits with a nonzero code, so a
        // failed .load or query is noticed here.
        ok = tool.waitForFinished(-1) && tool.exitCode() == 0;
        // Ours puts its files on disk before it ends: the reference's file too.
        syncMs = bench::SyncMs(html);
    });
    if (!ok) {
        std::fprintf(stderr, "sqlite3: %s\n", tool.readAllStandardError().constData());
        return 1;
    }

    QFile text(out + QStringLiteral("/data.txt"));
    QFile rows(html);
    if (!text.open(QIODevice::ReadOnly) || !rows.open(QIODevice::ReadOnly)) return 1;
    // One line of data.txt is not counted as a record, hence the subtraction.
    const qint64 records = text.readAll().count('\n') - 1;
    // The html mode starts each row with this tag, and column headers are off by default, so no
    // header row is counted. Angle brackets inside the texts are escaped and cannot match.
    const qint64 tableRows = rows.readAll().count("<TR>");
    if (records != tableRows) {
        std::fprintf(stderr, "web_datasets: %lld records, %lld table rows\n", static_cast<long long>(records),
                     static_cast<long long>(tableRows));
        return 1;
    }
    std::printf(
        "web_datasets: %d online pictures, %lld rows, ours %.3f s (of it the preparation %.3f s), "
        "sqlite3 .mode html %.3f s (of it the sync %.3f s)\n",
        kOnlinePictures, static_cast<long long>(records), ourMs / 1000, prepareMs / 1000, referenceMs / 1000,
        syncMs / 1000);
    // Below 1 our side is faster. Our time includes the preparation, the other the start of the
    // process and the sync.
    std::printf("RATIO web_datasets %.2f\n", ourMs / referenceMs);
    return 0;
}
