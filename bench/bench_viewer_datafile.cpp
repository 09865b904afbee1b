// Times the viewer data file of an export of 100,000 pictures with five keyword links each (collecting the
// keywords and aliases, then writing every section) against the stock sqlite3 tool writing the same rows of
// the same archive to a file, synced as ours is. Both sides must give the same number of records. Then the
// reading of a topic tree of 320,000 nodes whose sort ids come scattered against the same with ascending ids.
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cstdio>
#include <vector>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchSize.h"
#include "BenchTiming.h"
#include "CConnectionRegistry.h"
#include "CDbConnection.h"
#include "CFileZv.h"
#include "COpExportCdRom.h"
#include "CSqliteDatabase.h"
#include "CViewerData.h"
#include "ReferenceConnection.h"

namespace {

using namespace zv;

// Fill builds one archive. The export writes its data file from it, and WriteWithSqlite3 selects
// the same rows from it again. RecordsOf reads our file back, so that the two counts can be
// compared before the first ratio is printed. The topic part needs no archive: TopicFile builds
// the bytes in memory, and ReadTopicsMs times nothing but the reader on them.
const int kPictures = zv::bench::Sized(100000, 2000);
const int kAliases = zv::bench::Sized(1000, 100);
constexpr int kMedia = 10;

// One transaction spans all the inserts, which spares a commit for each row. Each prepared
// statement is reset before it is bound again, because SQLite refuses new values on a statement
// that has been stepped and not reset.
void Fill(CSqliteDatabase& db) {
    CSqliteTransaction transaction(db);
    bench::InsertKeywords(db, bench::kKeywords);
    CSqliteStatement picture = db.Prepare(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_DigiFilePict, "
        "BI_DigiRotate, BI_DigiPixBreite, BI_DigiPixHoehe, BI_DigiMedium, BI_Title, BI_Date, BI_Time) "
        "VALUES (?, ?, '12.06.2004', ?, ?, ?, ?, 6000, 4000, ?, ?, ?, ?)"));
    // OR IGNORE covers a keyword that comes up twice for one picture: where the table's key
    // forbids the repeated pair, it is skipped and the fill goes on, so a picture can end up with
    // fewer than five links.
    CSqliteStatement link =
        db.Prepare(QStringLiteral("INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, "
                                  "LBS_Typ) VALUES (?, ?, 0)"));
    for (int nr = 1; nr <= kPictures; ++nr) {
        picture.Reset();
        picture.BindInt(1, nr);
        picture.BindText(2, bench::PictureNumber(nr));
        picture.BindText(3, bench::PlaceOf(nr));
        picture.BindText(4, QStringLiteral("Aufnahme %1 vom Ufer aus, Blick nach Norden").arg(nr));
        // Spreads the files over twenty year folders; picture 21 becomes
        // 2001\Reise\IMG_000021.jpg.
        picture.BindText(
            5, QStringLiteral("%1\\Reise\\IMG_%2.jpg").arg(2000 + nr % 20).arg(nr, 6, 10, QChar(u'0')));
        picture.BindInt(6, nr % 4);
        // Stays within 1 to kMedia, the numbers the media rows get below: picture 9 lies on medium
        // 10, picture 10 on medium 1.
        picture.BindInt(7, 1 + nr % kMedia);
        picture.BindText(8, QStringLiteral("Titel %1").arg(nr % 500));
        picture.BindInt(9, 38000 + nr % 3000);
        picture.BindInt(10, nr % 86400);
        picture.Execute();
        for (int k = 0; k < 5; ++k) {
            link.Reset();
            link.BindInt(1, nr);
            link.BindInt(2, bench::KeywordOf(nr, k));
            link.Execute();
        }
    }
    CSqliteStatement alias =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (?, ?)"));
    CSqliteStatement aliasLink = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (?, ?)"));
    for (int nr = 1; nr <= kAliases; ++nr) {
        alias.Reset();
        alias.BindInt(1, nr);
        alias.BindText(2, QStringLiteral("Alias %1").arg(nr));
        alias.Execute();
        aliasLink.Reset();
        aliasLink.BindInt(1, nr);
        // The remainder plus one stays within 1 to kKeywords, however many aliases there are.
        aliasLink.BindInt(2, 1 + (nr * 7) % bench::kKeywords);
        aliasLink.Execute();
    }
    CSqliteStatement node = db.Prepare(QStringLiteral(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    for (int nr = 1; nr <= bench::kKeywords; ++nr) {
        node.Reset();
        node.BindInt(1, nr);
        // The first twenty nodes are roots with parent 0. The others hang one level below them,
        // since 1 + nr % 20 gives only 1 to 20: node 21 goes under 2, node 40 under 1.
        node.BindInt(2, nr <= 20 ? 0 : 1 + nr % 20);
        node.BindInt(3, nr <= 20 ? 0 : 1);
        // 10007 is prime, so the sort ids differ for all nr below it, yet they do not simply rise
        // with nr: node 769 gets 9997 and node 770 gets 3.
        node.BindInt(4, (nr * 13) % 10007);
        node.BindText(5, QStringLiteral("Stichwort %1").arg(nr));
        node.BindInt(6, nr);
        node.Execute();
    }
    CSqliteStatement medium =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Medium (ME_Nr, ME_Path, ME_Name) VALUES (?, ?, ?)"));
    for (int nr = 1; nr <= kMedia; ++nr) {
        medium.Reset();
        medium.BindInt(1, nr);
        medium.BindText(2, QStringLiteral("/media/archiv/Platte%1").arg(nr));
        medium.BindText(3, QStringLiteral("Platte %1").arg(nr));
        medium.Execute();
    }
    transaction.Commit();
}

// The same rows the data file carries, as text lines written by the stock tool; the count of lines.
qint64 WriteWithSqlite3(const QString& archive, const QString& output, double* ms, double* syncMs) {
    // The path carries no suffix, because SQLite tries the platform's own library suffix when it
    // loads an extension.
    const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/zvcollation");
    // .bail stops at the first error, so that a failed select is not taken for a short result. The
    // two selects without a table give one line each, for the two single records of the data file.
    // Keywords and aliases are limited to those reachable from a picture link, which is what the
    // export must collect for the counts to agree. In the raw string \t and \n reach the tool as
    // written, and the tool turns them into tab and line end.
    const QString script = QStringLiteral(R"(.bail on
.load '%2'
.mode list
.separator "\t" "\n"
.output '%1'
SELECT 0, '';
SELECT BI_Nr, BI_Nummer, BI_Datum, BI_Ort2, BI_Beschreibung, BI_DigiFilePict, BI_DigiRotate, BI_DigiFlip,
  BI_DigiPixBreite, BI_DigiPixHoehe, BI_DigiMedium, BI_Title, BI_Date, BI_Time FROM Tbl_Bild ORDER BY BI_Nr;
SELECT '';
SELECT ST_Nummer, ST_Name FROM Tbl_Stichwort
  WHERE ST_Nummer IN (SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort) ORDER BY ST_Nummer;
SELECT LBS_BildNr, LBS_StichwortNr FROM Tbl_LnkBildStichwort ORDER BY LBS_BildNr, LBS_StichwortNr;
SELECT AL_Nr, AL_Name FROM Tbl_Alias WHERE AL_Nr IN (SELECT LSA_NrAlias FROM Tbl_LnkStichwortAlias
  WHERE LSA_NrStichwort IN (SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort)) ORDER BY AL_Nr;
SELECT LSA_NrStichwort, LSA_NrAlias FROM Tbl_LnkStichwortAlias
  WHERE LSA_NrStichwort IN (SELECT LBS_StichwortNr FROM Tbl_LnkBildStichwort) ORDER BY 1, 2;
SELECT KT_Nr, KT_NrStichwort, KT_Level, KT_NrParent, KT_SortID, KT_Name FROM Tbl_KeywordTree ORDER BY KT_SortID;
SELECT ME_Nr, ME_Path FROM Tbl_Medium;
)")
                               .arg(output, extension);
    const double seconds = bench::RunSqlite3(archive, script);
    if (seconds < 0) return -1;
    // Ours puts its file on disk before it ends: the reference's file too.
    *syncMs = bench::SyncMs(output);
    *ms = seconds * 1000 + *syncMs;
    QFile file(output);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // Each row ends in one line feed, so line feeds count rows as long as no text in the archive
    // holds a line break.
    return file.readAll().count('\n');
}

// The records of the file, the two single records included.
qint64 RecordsOf(const QString& path) {
    CViewerData data;
    // A file that cannot be read gives -1, which never equals the positive count main asks of the
    // reference.
    if (ReadViewerData(path, data) != kZvOk) return -1;
    return 2 + data.pictures.GetCount() + data.keywords.GetCount() + data.pictureKeywordLinks.GetCount() +
           data.aliases.GetCount() + data.keywordAliasLinks.GetCount() + data.topicTree.GetCount() +
           data.media.GetCount();
}

// A data file of count topic nodes, numbered ascending or scattered, every other section empty.
QByteArray TopicFile(int count, bool scattered) {
    // The sections carry no tags, so the order of the writes is the format: header, the first
    // single record, the picture count, the info text, four empty sections, the topic nodes and
    // the media count. A count left out would make the reader take the next section's bytes for
    // it.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    CFileZv file(&buffer);
    file.WriteHeader(kViewerDataKind, kViewerDataVersion);
    CDataMisc().Write(file);
    file.WriteInt32(0);
    CDataInfoText().Write(file);
    for (int section = 0; section < 4; ++section) file.WriteInt32(0);
    file.WriteInt32(count);
    CDataContent node;
    node.SetName(QStringLiteral("Stichwort"));
    for (int i = 0; i < count; ++i) {
        node.SetNr(i);
        // The product wraps at 32 bits before the remainder is taken, and the remainder fits a
        // positive int32. Node 1 gets 54435579; for node 2 the product wraps to 1013904226, which
        // leaves 13904156.
        node.SetSortId(
            scattered ? static_cast<std::int32_t>(static_cast<std::uint32_t>(i) * 2654435761u % 100000007u)
                      : i);
        node.Write(file);
    }
    file.WriteInt32(0);
    return bytes;
}

// Milliseconds to read a file of topic nodes.
double ReadTopicsMs(QByteArray bytes) {
    // The buffer is opened and the empty data object made before the clock starts, and both are
    // freed after it stops. Only the parsing and the building of the lists are measured.
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CViewerData data;
    return bench::TimeMs([&] { ReadViewerData(buffer, data); });
}

}  // namespace

int main(int argc, char** argv) {
    const bench::BenchHome home;
    QCoreApplication app(argc, argv);
    const QString archive = home.FilePath(QStringLiteral("archive.db"));
    bench::MakeArchiveWith(archive, &Fill);
    const QString target = home.FilePath(QStringLiteral("cd"));
    QDir().mkpath(target);

    std::vector<std::int32_t> pictures(kPictures);
    // Picture numbers start at 1 as in Fill, so the list names every picture of the archive.
    for (int i = 0; i < kPictures; ++i) pictures[static_cast<std::size_t>(i)] = i + 1;
    int result = -1;
    // Opening the connection counts as our time, since the reference's time also includes opening
    // the archive. If Open fails, result keeps its -1.
    const double ourMs = bench::TimeMs([&] {
        CDbConnection connection(QStringLiteral("Provider=SQLite;Data Source=%1").arg(archive));
        if (!connection.Open()) return;
        COpExportCdRom op;
        op.SetPictureList(pictures);
        op.SetFolder(target);
        op.SetUseKeywordTree(true);
        op.SetInfoText(QStringLiteral("Bench"));
        op.CollectKeywords(connection);
        op.CollectAliases(connection);
        result = op.WriteDataFile(connection);
    });
    // Outside the timing, and before the sqlite3 tool opens the same archive, so that no
    // connection of ours is still holding it.
    CConnectionRegistry::CloseAll();
    if (result != COpExportCdRom::kDone) {
        std::fprintf(stderr, "viewer_datafile: the export answered %d\n", result);
        return 1;
    }
    double referenceMs = 0;
    double syncMs = 0;
    const qint64 referenceRows =
        WriteWithSqlite3(archive, home.FilePath(QStringLiteral("reference.txt")), &referenceMs, &syncMs);
    const qint64 ourRows = RecordsOf(QDir(target).filePath(QStringLiteral("bildcd.dat")));
    // The test for a positive count comes first because both sides answer -1 on failure, and two
    // failures would otherwise pass as equal.
    if (referenceRows <= 0 || ourRows != referenceRows) {
        std::fprintf(stderr, "viewer_datafile: %lld records against %lld rows of the reference\n",
                     static_cast<long long>(ourRows), static_cast<long long>(referenceRows));
        return 1;
    }
    std::printf("viewer_datafile: %lld records, ours %.0f ms, sqlite3 %.0f ms (of it the sync %.0f ms)\n",
                static_cast<long long>(ourRows), ourMs, referenceMs, syncMs);
    std::printf("RATIO viewer_datafile %.2f\n", ourMs / referenceMs);
    // Reading a topic tree whose sort ids come scattered costs what ascending ones cost.
    const int kTopics = zv::bench::Sized(320000, 20000);
    // The bytes are complete before ReadTopicsMs is entered, so building them is in neither time.
    // Both files have the same number of nodes and differ only in the sort ids.
    const double ascendingMs = ReadTopicsMs(TopicFile(kTopics, false));
    const double scatteredMs = ReadTopicsMs(TopicFile(kTopics, true));
    std::printf("viewer_topics: %d nodes, ascending %.0f ms, scattered %.0f ms\n", kTopics, ascendingMs,
                scatteredMs);
    std::printf("RATIO viewer_topics_scattered %.2f\n", scatteredMs / ascendingMs);
    return 0;
}
