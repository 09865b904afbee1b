// Opens the picture list on an archive of a million pictures (the program's schema) with the picture
// window's query, columns and sort, and compares the time until its first rows can be shown with the time
// SQLite needs for the same query limited to 50 rows. Both must show the same rows, else the run fails.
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
#include "CPictListRow.h"
#include "CPictureListModel.h"
#include "CSqliteDatabase.h"
#include "PictureListQuery.h"

namespace {

constexpr int kPictures = 1000000;
constexpr int kShownRows = 50;

void MakeArchive(const QString& path) {
    QFile::remove(path);
    zv::CArchiveSchema::CreateDatabase(path);
    zv::CSqliteDatabase db(path);
    zv::CSqliteTransaction transaction(db);
    zv::CSqliteStatement insert =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Datum, BI_Beschreibung, "
                                  "BI_Date, BI_Time, BI_Ort2, BI_Title, "
                                  "BI_DatumCr, BI_DigiFilePict) VALUES (?,?,?,?,?,?,?,?,?,?)"));
    for (int nr = 1; nr <= kPictures; ++nr) {
        // Numbers in a scattered order, so that the number order is not the record order.
        const int scattered = static_cast<int>((static_cast<qint64>(nr) * 7919) % kPictures);
        insert.BindInt(1, nr);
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
}

// The SQL text the picture window runs for all pictures with its default columns and sort.
QString WindowSql(const zv::CPictListRow& columns) {
    return zv::BuildListSql(zv::EffectiveBaseQuery(QString()), columns.BuildSelectList(),
                            columns.BuildOrderBy(0, false));
}

// What SQLite itself needs: a new connection, the window's query limited to the rows shown. Their
// record numbers and numbers go to shown.
double ReferenceMs(const QString& path, const QString& sql, QStringList* shown) {
    QElapsedTimer timer;
    timer.start();
    zv::CSqliteDatabase db(path, zv::CSqliteDatabase::OpenMode::ReadOnly);
    QString limited = sql;
    limited.chop(1);  // the closing ";"
    zv::CSqliteStatement query = db.Prepare(limited + QStringLiteral(" LIMIT %1;").arg(kShownRows));
    QStringList rows;
    while (query.Step()) {
        QStringList cells;
        for (int c = 0; c < query.ColumnCount(); ++c) cells << query.ColumnText(c);
        rows << cells.mid(0, 2).join(QLatin1Char(' '));
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    *shown = rows;
    return elapsed;
}

// The list: the query run, the rows shown with every visible cell's text. Their record numbers and
// numbers go to shown.
double ListOpenMs(zv::CPictureListModel& model, const QString& path, const QString& sql, QStringList* shown) {
    QElapsedTimer timer;
    timer.start();
    zv::CConnectionRegistry::CloseAll();
    model.SetDatabasePath(path);
    model.RunQuery(sql);
    for (int row = 0; row < kShownRows; ++row) {
        for (int column = 0; column < model.columnCount(); ++column) model.data(model.index(row, column));
    }
    const double elapsed = static_cast<double>(timer.nsecsElapsed()) / 1e6;
    QStringList rows;
    for (int row = 0; row < std::min(kShownRows, model.rowCount()); ++row)
        rows << QStringLiteral("%1 %2")
                    .arg(model.RecordNumber(row))
                    .arg(model.data(model.index(row, 0)).toString());
    *shown = rows;
    return elapsed;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/zv-bench";
    QDir().mkpath(folder);
    const QString path = folder + "/picture_list.db";
    QElapsedTimer build;
    build.start();
    MakeArchive(path);
    std::printf("archive of %d pictures made in %.0f ms\n", kPictures, static_cast<double>(build.elapsed()));

    const zv::CPictListRow columns;
    const QString sql = WindowSql(columns);
    std::vector<int> kinds;
    QStringList headers;
    for (int column = 0; column < zv::CPictListRow::kColumns; ++column) {
        if (!columns.IsColumnVisible(column)) continue;
        kinds.push_back(columns.GetColumnField(column));
        headers << zv::CPictListRow::GetFieldTitle(columns.GetColumnField(column));
    }
    zv::CPictureListModel model;
    model.SetColumns(kinds, headers);
    QTableView view;
    view.setModel(&model);
    view.resize(800, 600);
    view.show();

    std::vector<double> ours;
    std::vector<double> reference;
    for (int run = 0; run < 7; ++run) {
        QStringList referenceRows;
        QStringList shownRows;
        reference.push_back(ReferenceMs(path, sql, &referenceRows));
        ours.push_back(ListOpenMs(model, path, sql, &shownRows));
        if (shownRows != referenceRows || shownRows.size() != kShownRows) {
            std::fprintf(stderr, "the list shows other first rows than the query:\n%s\n--\n%s\n",
                         qPrintable(shownRows.join(QLatin1Char('\n'))),
                         qPrintable(referenceRows.join(QLatin1Char('\n'))));
            return 1;
        }
        QApplication::processEvents();
    }
    model.FetchAll();
    const double oursMs = Median(ours);
    const double referenceMs = Median(reference);
    std::printf("list open %.2f ms, sqlite LIMIT 50 %.2f ms, rows after reading all %d\n", oursMs,
                referenceMs, model.rowCount());
    std::printf("RATIO picture_list_open %.2f\n", oursMs / referenceMs);

    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("PEAK_MB picture_list_open %.1f\n", static_cast<double>(usage.ru_maxrss) / 1024.0);
    QFile::remove(path);
    return 0;
}
