// Opens the picture list on an archive of a million pictures and compares the time until its first rows
// can be shown with the time SQLite needs for the same ordered query limited to 50 rows.
#include <sqlite3.h>
#include <sys/resource.h>

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CPictureListModel.h"
#include "CSqliteDatabase.h"
#include "PictureListQuery.h"

namespace {

// Also the modulus that scatters the picture numbers in MakeArchive: a multiple of 7919 here would
// give duplicate numbers.
constexpr int kPictures = 1000000;
// BI_Nr must stay first, since ReferenceMs reads the record number from column 0. The trailing
// space separates the list from FROM in the query text.
const char* const kSelectList =
    "Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer,Tbl_Bild.BI_Date,Tbl_Bild.BI_Time,"
    "Tbl_Bild.BI_Ort2,Tbl_Bild.BI_Title ";
const char* const kOrderBy = "Tbl_Bild.BI_Nummer";

void MakeArchive(const QString& path) {
    QFile::remove(path);
    zv::CSqliteDatabase db(path, zv::CSqliteDatabase::OpenMode::ReadWriteCreate);
    // ZVNOCASE is not built into SQLite, so the connection has to provide it before the index
    // below can be built or the list ordered by BI_Nummer.
    db.Exec(QStringLiteral(
        "CREATE TABLE Tbl_Bild (BI_Nr INTEGER PRIMARY KEY, BI_Nummer TEXT NOT NULL DEFAULT '' COLLATE "
        "ZVNOCASE, "
        "BI_Datum TEXT, BI_Beschreibung TEXT, BI_Date INTEGER, BI_Time INTEGER, BI_Ort2 TEXT, BI_Title TEXT, "
        "BI_DatumCr INTEGER, BI_DigiFilePict TEXT, BI_ImportNew INTEGER NOT NULL DEFAULT 0);"));
    // One transaction around all inserts; otherwise SQLite would commit each of the million rows
    // by itself.
    zv::CSqliteTransaction transaction(db);
    zv::CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, "
                                  "BI_Date, BI_Time, BI_Ort2, BI_Title, "
                                  "BI_DatumCr, BI_DigiFilePict) VALUES (?,?,?,?,?,?,?,?,?,?)"));
    for (int nr = 1; nr <= kPictures; ++nr) {
        // Numbers in a scattered order, so that the number order is not the record order.
        const int scattered = static_cast<int>((static_cast<qint64>(nr) * 7919) % kPictures);
        insert.BindInt(1, nr);
        // 7919 shares no factor with 1,000,000, so each value from 0 to 999,999 occurs once:
        // record 1 gets ZV-0007919, record 127 gets 1,005,713 % 1,000,000 = 5713, so ZV-0005713.
        // The product reaches 7.9 billion, hence qint64.
        insert.BindText(2, QStringLiteral("ZV-%1").arg(scattered, 7, 10, QLatin1Char('0')));
        insert.BindText(3, QStringLiteral("Sommer %1").arg(1990 + nr % 35));
        insert.BindText(4, QStringLiteral("Beschreibung des Bildes %1 mit etwas Text dazu").arg(nr));
        insert.BindInt(5, 30000 + nr % 15000);
        insert.BindInt(6, nr % 86400);
        insert.BindText(7, QStringLiteral("Ort %1").arg(nr % 5000));
        insert.BindText(8, QStringLiteral("Titel %1").arg(nr));
        insert.BindInt(9, 44000 + nr % 2000);
        insert.BindText(10, QStringLiteral("Reise/%1/IMG_%2.JPG").arg(nr % 300).arg(nr));
        insert.Execute();
        insert.Reset();
    }
    transaction.Commit();
    // Built after the fill, so the scattered inserts need not maintain it. With it SQLite can walk
    // the rows in number order instead of sorting a million of them.
    db.Exec(QStringLiteral("CREATE INDEX Tbl_Bild__KeyNrTxt ON Tbl_Bild (BI_Nummer);"));
}

// What SQLite itself needs: a new connection, the ordered query, 50 rows (their numbers kept in shown).
double ReferenceMs(const QString& path, std::vector<qint32>& shown) {
    QElapsedTimer timer;
    // Started before the connection is opened, so opening and preparing count, as they do in
    // ListOpenMs.
    timer.start();
    zv::CSqliteDatabase db(path, zv::CSqliteDatabase::OpenMode::ReadOnly);
    zv::CSqliteStatement query = db.Prepare(QStringLiteral("SELECT %1FROM Tbl_Bild ORDER BY %2 LIMIT 50;")
                                                .arg(QLatin1String(kSelectList), QLatin1String(kOrderBy)));
    shown.clear();
    while (query.Step()) {
        // The texts are dropped; fetching them makes the reference pay for cell contents as the
        // list does.
        for (int c = 0; c < query.ColumnCount(); ++c) query.ColumnText(c);
        shown.push_back(static_cast<qint32>(query.ColumnInt64(0)));
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// The list as the picture window runs it: the record numbers in list order, then the first 50 rows with
// every visible cell's text.
double ListOpenMs(zv::CPictureListModel& model, const QString& path) {
    QElapsedTimer timer;
    timer.start();
    // Inside the measured time, so that a run does not start on a connection that an earlier one
    // left in the registry.
    zv::CConnectionRegistry::CloseAll();
    model.SetDatabasePath(path);
    // Only the record numbers are selected here; the cell texts are requested through data()
    // below.
    model.RunQuery(zv::BuildListSql(zv::EffectiveBaseQuery(QString()), QStringLiteral("Tbl_Bild.BI_Nr "),
                                    QLatin1String(kOrderBy)));
    for (int row = 0; row < 50; ++row) {
        for (int column = 0; column < model.columnCount(); ++column) model.data(model.index(row, column));
    }
    return static_cast<double>(timer.nsecsElapsed()) / 1e6;
}

// Takes a copy, so sorting leaves the caller's runs in order. The vector must not be empty; seven
// runs give index 3, the fourth smallest.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    // Has to precede QApplication, which chooses its platform plugin when constructed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/zv-bench";
    QDir().mkpath(folder);
    const QString path = folder + "/picture_list.db";
    QElapsedTimer build;
    build.start();
    MakeArchive(path);
    std::printf("archive of %d pictures made in %.0f ms\n", kPictures, static_cast<double>(build.elapsed()));

    zv::CPictureListModel model;
    model.SetColumns({0, 1, 2, 3, 4}, {"Nummer", "Datum", "Zeit", "Aufnahmeort", "Titel, Objekt"});
    // Declared after the model, so it is destroyed first. While attached, its reactions to the
    // model's signals fall into the measured time.
    QTableView view;
    view.setModel(&model);
    view.resize(800, 600);
    view.show();

    std::vector<double> ours;
    std::vector<double> reference;
    bool agree = true;
    for (int run = 0; run < 7; ++run) {
        std::vector<qint32> shown;
        reference.push_back(ReferenceMs(path, shown));
        ours.push_back(ListOpenMs(model, path));
        const std::vector<qint32>& numbers = model.RecordNumbers();
        // The size checks come first because std::equal reads as many elements from numbers as
        // shown holds. One mismatch keeps agree false for the remaining runs.
        agree = agree && shown.size() == 50 && numbers.size() >= shown.size() &&
                std::equal(shown.begin(), shown.end(), numbers.begin());
        // Pending events of the view are handled here, outside both timers.
        QApplication::processEvents();
    }
    if (!agree) std::printf("MISMATCH: the list and the reference show different first rows\n");
    // Untimed; the row count printed below is meant to cover the whole list.
    model.FetchAll();
    const double oursMs = Median(ours);
    const double referenceMs = Median(reference);
    std::printf("list open %.2f ms, sqlite LIMIT 50 %.2f ms, rows after reading all %d\n", oursMs,
                referenceMs, model.rowCount());
    // Above 1 the list is slower: 3 ms against 2 ms prints 1.50. The ratio does not affect the
    // exit code, only a mismatch does.
    std::printf("RATIO picture_list_open %.2f\n", oursMs / referenceMs);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux reports ru_maxrss in kilobytes. The peak covers the whole process, including making
    // the archive.
    std::printf("PEAK_MB picture_list_open %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    QFile::remove(path);
    return agree ? 0 : 1;
}
