// Times the derivation of the picture keywords from the keyword tree (RebuildDerivedKeywordLinks, with the
// progress window the program shows) against the same derived rows written by one recursive-CTE INSERT in
// plain sqlite3 on a copy of the archive. 100,000 pictures, each placed at two nodes of a 2,000-node tree
// up to 8 levels deep. Both sides must leave the same links.
#include <sqlite3.h>

#include <QApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "BenchSize.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDataKeywordTree.h"
#include "CDiaStatus1.h"
#include "CSqliteDatabase.h"
#include "ReferenceConnection.h"

namespace {

using namespace zv;
using Clock = std::chrono::steady_clock;

const int kPictures = zv::bench::Sized(100000, 2000);
const int kNodes = zv::bench::Sized(2000, 200);
constexpr int kMaxDepth = 8;

double Seconds(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Fills the archive from a fixed seed, so each run with the same sizes measures the same tree and
// the same links. Only own links (type 0) are written here; the derived ones (type 1) are left for
// the two sides to make.
void Generate(const QString& path) {
    CArchiveSchema::CreateDatabase(path);
    auto db = CConnectionRegistry::ForPath(path);
    std::mt19937 random(42);
    CSqliteTransaction transaction(*db);
    CSqliteStatement keyword =
        db->Prepare(QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?, ?)"));
    CSqliteStatement node = db->Prepare(QStringLiteral(
        "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_Name, KT_NrStichwort) "
        "VALUES (?, ?, ?, ?, ?, ?)"));
    // Indexed by node number. Slot 0 stands for the missing parent of a top node and stays 0.
    std::vector<int> levels(kNodes + 1, 0);
    for (int nr = 1; nr <= kNodes; ++nr) {
        keyword.Reset();
        keyword.BindInt(1, nr);
        keyword.BindText(2, QStringLiteral("Stichwort %1").arg(nr));
        keyword.Execute();
        int parent = 0;
        if (nr <= kMaxDepth) {
            parent = nr - 1;  // one branch of full depth
        } else {
            // The draw gives 0 to nr - 1, so a parent is either none or a node already written,
            // and no cycle can arise. Nodes on the deepest level are drawn again: for node 9, a
            // draw of 8 (level 8) is rejected, while 7 puts it on level 8. The loop can always
            // end, because 0 is accepted.
            do parent = int(random() % nr);
            while (parent > 0 && levels[parent] >= kMaxDepth);
        }
        levels[nr] = parent == 0 ? 1 : levels[parent] + 1;
        node.Reset();
        node.BindInt(1, nr);
        node.BindInt(2, parent);
        node.BindInt(3, levels[nr]);
        node.BindInt(4, nr + 1);
        node.BindText(5, QStringLiteral("Stichwort %1").arg(nr));
        // A text node has no keyword of its own, but the nodes below it still derive from those
        // above it, so the climb must pass through it.
        node.BindInt(6, nr % 10 == 0 ? -1 : nr);  // every tenth node a text node
        node.Execute();
    }
    CSqliteStatement picture =
        db->Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (?, ?)"));
    CSqliteStatement place = db->Prepare(QStringLiteral(
        "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent, LBST_State) VALUES (?, ?, 0)"));
    CSqliteStatement own =
        db->Prepare(QStringLiteral("INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, "
                                   "LBS_Typ) VALUES (?, ?, 0)"));
    for (int nr = 1; nr <= kPictures; ++nr) {
        picture.Reset();
        picture.BindInt(1, nr);
        picture.BindText(2, QStringLiteral("P-%1").arg(nr));
        picture.Execute();
        // The two nodes are drawn independently, so their branches can share ancestors and yield
        // the same keyword twice for one picture.
        for (int i = 0; i < 2; ++i) {
            place.Reset();
            place.BindInt(1, nr);
            place.BindInt(2, 1 + int(random() % kNodes));
            place.Execute();
        }
        own.Reset();
        own.BindInt(1, nr);
        own.BindInt(2, 1 + int(random() % kNodes));
        own.Execute();
    }
    transaction.Commit();
}

// sqlite3_exec stops at the first statement that fails, so a failed batch never reaches its
// COMMIT, and closing the connection rolls it back. The message is allocated by SQLite and must be
// released with sqlite3_free.
bool Exec(sqlite3* db, const char* sql) {
    char* error = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
    std::fprintf(stderr, "sqlite3: %s\n", error);
    sqlite3_free(error);
    return false;
}

// The reference: the derived rows of every placed picture in one statement.
double DeriveWithCte(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    // Registered before the clock starts, as is opening the file, so only the SQL is timed.
    bench::AddCaseFoldCollation(db);
    const auto start = Clock::now();
    // Each placement starts at step 0 and climbs one parent per step. A picture at node 8 yields
    // nodes 8, 7, and so on down to 1, at steps 0 to 7. The limit of 19 lies well above the 7
    // steps this tree can need and would end the climb if the tree held a cycle. UNION ALL keeps
    // ancestors reached twice; INSERT OR IGNORE drops rows that clash with a link already there.
    const bool ok =
        Exec(db,
             "BEGIN;"
             "DELETE FROM Tbl_LnkBildStichwort WHERE LBS_Typ = 1;"
             "WITH RECURSIVE up(picture, node, steps) AS ("
             "  SELECT LBST_NrBild, LBST_NrContent, 0 FROM Tbl_LnkBildStichwortTree"
             "  UNION ALL"
             "  SELECT up.picture, t.KT_NrParent, up.steps + 1 FROM up JOIN Tbl_KeywordTree t"
             "  ON t.KT_Nr = up.node WHERE t.KT_NrParent > 0 AND up.steps < 19)"
             "INSERT OR IGNORE INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ)"
             "  SELECT up.picture, t.KT_NrStichwort, 1 FROM up JOIN Tbl_KeywordTree t ON t.KT_Nr = up.node"
             "  JOIN Tbl_Stichwort s ON s.ST_Nummer = t.KT_NrStichwort WHERE t.KT_NrStichwort > 0;"
             "COMMIT;");
    // Taken after the COMMIT, so writing the transaction counts, and before the connection is
    // closed.
    const double seconds = Seconds(start);
    sqlite3_close(db);
    return ok ? seconds : -1;
}

// Sorted by picture and keyword, so the order in which a side inserted its rows does not matter.
// The type is hashed too: an own link turned into a derived one counts as a difference. The
// separators keep neighbours apart, as 1:12 and 11:2 would otherwise both read 112.
QByteArray LinksDigest(const QString& path) {
    CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadOnly);
    CSqliteStatement rows = db.Prepare(QStringLiteral(
        "SELECT LBS_BildNr, LBS_StichwortNr, LBS_Typ FROM Tbl_LnkBildStichwort ORDER BY 1, 2"));
    QCryptographicHash hash(QCryptographicHash::Sha1);
    while (rows.Step())
        hash.addData(QByteArray::number(rows.ColumnInt(0)) + ':' + QByteArray::number(rows.ColumnInt(1)) +
                     ':' + QByteArray::number(rows.ColumnInt(2)) + '\n');
    return hash.result().toHex();
}

}  // namespace

int main(int argc, char** argv) {
    // Qt picks its platform when QApplication is constructed, so this must come first. A platform
    // set from outside is kept, which allows a run with a visible progress window.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir folder;
    const QString ours = folder.filePath(QStringLiteral("ours.db"));
    const QString reference = folder.filePath(QStringLiteral("reference.db"));
    Generate(ours);
    // The file is copied as it lies on disk, so the shared connection must be closed first. With a
    // write-ahead log, SQLite moves the log into the file when the last connection closes.
    CConnectionRegistry::Close(ours);
    if (!QFile::copy(ours, reference)) return 1;

    double ourSeconds = 0;
    {
        // The window is built and shown before the clock starts; only its updates during the
        // derivation count.
        CDiaStatus1 progress;
        progress.ShowCentered();
        const auto start = Clock::now();
        CDataKeywordTree::RebuildDerivedKeywordLinks(ours, &progress);
        ourSeconds = Seconds(start);
    }
    CConnectionRegistry::Close(ours);
    const double referenceSeconds = DeriveWithCte(reference);
    // Catches the -1 of a failed batch and also keeps the ratio below from dividing by zero.
    if (referenceSeconds <= 0) return 1;
    const QByteArray ourDigest = LinksDigest(ours);
    // Equal digests show that both sides did the same work; without that the ratio would mean
    // nothing.
    if (ourDigest != LinksDigest(reference)) {
        std::fprintf(stderr, "derive_links: the two sides wrote different links\n");
        return 1;
    }
    std::printf("derive_links: ours %.3f s, recursive CTE %.3f s\n", ourSeconds, referenceSeconds);
    std::printf("RATIO derive_links %.2f\n", ourSeconds / referenceSeconds);
    return 0;
}
