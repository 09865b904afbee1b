// The picture window on an archive of a million pictures, driven offscreen, beside a reference that runs
// the same SQL (LIMIT for the rows it shows) on a plain sqlite3 connection with the archive's collation
// loaded as an extension, showing its rows in a bare QTableView. Prints one RATIO line per action, the
// longest stall of the UI loop against an idle loop, the bulk change against one UPDATE and PEAK_MB.
// Fails when the two sides show different rows.
#include <sqlite3.h>

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTableView>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchScreen.h"
#include "BenchTiming.h"
#include "BulkChangeRun.h"
#include "CAppData.h"
#include "CBildChangeValues.h"
#include "CConnectionRegistry.h"
#include "CFormBild.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSqliteDatabase.h"
#include "NoVault.h"
#include "PeakMemory.h"
#include "StallMeter.h"

namespace {

using zv::bench::GoesOnChanging;
using zv::bench::kNewPictures;
using zv::bench::kPictures;
using zv::bench::MakeArchive;
using zv::bench::PictureNumber;
using zv::bench::RunEventLoop;
using zv::bench::TimeMs;
constexpr int kShownRows = 50;
constexpr int kRuns = 5;
constexpr int kNewFilterCheckBox = 1586;

// The reference: rows of a query in a bare table model.
class ReferenceModel : public QAbstractTableModel {
  public:
    void SetRows(std::vector<QStringList> rows) {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    const std::vector<QStringList>& Rows() const { return m_rows; }
    int rowCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
    }
    int columnCount(const QModelIndex& parent = QModelIndex()) const override {
        return parent.isValid() || m_rows.empty() ? 0 : static_cast<int>(m_rows.front().size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (role != Qt::DisplayRole || !index.isValid()) return QVariant();
        return m_rows[static_cast<size_t>(index.row())][index.column()];
    }

  private:
    std::vector<QStringList> m_rows;
};

// A plain sqlite3 connection with the archive's collation loaded from the extension beside the programs.
class Reference {
  public:
    explicit Reference(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
        LoadCollation(m_db);
    }
    static void LoadCollation(sqlite3* db) {
        sqlite3_enable_load_extension(db, 1);
        char* error = nullptr;
        const QString extension = QCoreApplication::applicationDirPath() + QStringLiteral("/zvcollation");
        if (sqlite3_load_extension(db, extension.toUtf8().constData(), nullptr, &error) != SQLITE_OK) {
            std::printf("MISMATCH cannot load %s: %s\n", qPrintable(extension), error ? error : "");
            sqlite3_free(error);
        }
    }
    ~Reference() { sqlite3_close(m_db); }
    Reference(const Reference&) = delete;
    Reference& operator=(const Reference&) = delete;

    // Runs sql (binding text to its one parameter when given) and shows its rows.
    void Show(const QString& sql, const QString& text = QString()) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "reference: %s\n", sqlite3_errmsg(m_db));
            return;
        }
        const QByteArray bound = text.toUtf8();
        if (!text.isEmpty()) sqlite3_bind_text(statement, 1, bound.constData(), -1, SQLITE_STATIC);
        std::vector<QStringList> rows;
        while (sqlite3_step(statement) == SQLITE_ROW) {
            QStringList row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        model.SetRows(std::move(rows));
        if (!model.Rows().empty()) view.scrollTo(model.index(0, 0));
        view.viewport()->repaint();
    }
    // A copy of the archive as it stands, page by page, so that the reference changes the same rows.
    void CopyTo(const QString& copyPath) const {
        sqlite3* copy = nullptr;
        sqlite3_open_v2(copyPath.toUtf8().constData(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr);
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", m_db, "main");
        if (!backup || sqlite3_backup_step(backup, -1) != SQLITE_DONE)
            std::printf("MISMATCH cannot copy the archive: %s\n", sqlite3_errmsg(copy));
        sqlite3_backup_finish(backup);
        sqlite3_close(copy);
    }
    // One UPDATE of every picture of the archive at copyPath.
    static qint64 UpdateAll(const QString& copyPath) {
        QElapsedTimer timer;
        timer.start();
        sqlite3_stmt* statement = nullptr;
        sqlite3* db = nullptr;
        sqlite3_open_v2(copyPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        LoadCollation(db);
        sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
        sqlite3_prepare_v2(db, "UPDATE Tbl_Bild SET BI_Ort2 = 'Bern', BI_DatumMod = 46000", -1, &statement,
                           nullptr);
        if (sqlite3_step(statement) != SQLITE_DONE || sqlite3_changes(db) != kPictures)
            std::printf("MISMATCH reference update: %s\n", sqlite3_errmsg(db));
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return timer.nsecsElapsed();
    }
    // The pictures of the archive at path that carry the values of the bulk change.
    static int ChangedPictures(const QString& path) {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        LoadCollation(db);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Ort2 = 'Bern' AND BI_DatumMod = 46000",
                           -1, &statement, nullptr);
        const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
        sqlite3_close(db);
        return count;
    }
    std::vector<int> FirstColumn() const {
        std::vector<int> numbers;
        for (const QStringList& row : model.Rows()) numbers.push_back(row.front().toInt());
        return numbers;
    }

    ReferenceModel model;
    QTableView view;

  private:
    sqlite3* m_db = nullptr;
};

// Runs the event loop until widget has been painted: an offscreen window is exposed, and so painted, only
// from the event loop, so a repaint() right after show() paints nothing.
void WaitPainted(QWidget* widget) {
    class PaintSeen : public QObject {
      public:
        bool painted = false;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::Paint) painted = true;
            return false;
        }
    } seen;
    widget->installEventFilter(&seen);
    QElapsedTimer limit;
    limit.start();
    while (!seen.painted && limit.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    widget->removeEventFilter(&seen);
    if (!seen.painted) std::printf("MISMATCH %s was never painted\n", widget->metaObject()->className());
}

// The list SQL of the window limited to the rows a view shows; with reverse, its last row.
QString Limited(const QString& listSql, bool reverse = false) {
    QString sql = listSql;
    sql.chop(1);  // ";"
    if (reverse) return sql + QStringLiteral(" DESC LIMIT 1;");
    return sql + QStringLiteral(" LIMIT %1;").arg(kShownRows);
}

std::vector<int> FirstRows(const zv::CFormBild& form) {
    const std::vector<qint32>& numbers = form.GetPictureListCtrl()->PictureModel()->RecordNumbers();
    return {numbers.begin(), numbers.begin() + std::min<size_t>(numbers.size(), kShownRows)};
}

// Each action runs several times; the fastest run of each side counts, so that other work on the machine
// weighs less. Each side is timed from the same starting point, made by the action's preparation: run
// right after the other side, a side would find the machine busy and the shared code warm, while after
// an idle event loop it does not (a reference run after the window's goto took 0.31 ms, after the same
// idle pause 0.55 ms).
struct Best {
    double ours = 1e300;
    double ref = 1e300;
    template <typename Prepare, typename Ours, typename Ref>
    void Run(const Prepare& prepare, const Ours& timeOurs, const Ref& timeRef) {
        prepare();
        ours = std::min(ours, timeOurs());
        prepare();
        ref = std::min(ref, timeRef());
    }
};

}  // namespace

int main(int argc, char** argv) {
    const zv::bench::BenchHome home;
    QApplication app(argc, argv);
    const QString path = home.FilePath(QStringLiteral("archive.db"));
    const double makeMs = TimeMs([&] { MakeArchive(path); });
    std::printf("archive of %d pictures (5 keyword links each) made in %.0f ms\n", kPictures, makeMs);
    zv::bench::ResetPeak();

    zv::CAppData appData(std::make_unique<zv::bench::NoVault>());
    zv::CAppDataScope scope(appData);
    appData.SetDatabasePath(path);
    appData.GetOptionMisc().SetLoadPicList(1);
    Reference reference(path);
    {
        // Fonts and the table view's painting are warmed by a view painted first, as the main window's
        // menus and tool bar have done before any window opens in the program.
        ReferenceModel rows;
        rows.SetRows({{QStringLiteral("1"), QStringLiteral("Zürich")}});
        QTableView warm;
        warm.setModel(&rows);
        warm.show();
        WaitPainted(warm.viewport());
    }

    bool agree = true;
    auto check = [&agree](const char* action, bool same) {
        if (!same) std::printf("MISMATCH %s: the window and the reference show different rows\n", action);
        agree = agree && same;
    };
    auto ratio = [](const char* name, double ours, double ref) {
        std::printf("%s: window %.2f ms, reference %.2f ms\n", name, ours, ref);
        std::printf("RATIO %s %.2f\n", name, ours / ref);
    };

    zv::bench::StallMeter stall;
    QElapsedTimer busy;
    busy.start();
    stall.Start();
    std::unique_ptr<zv::CFormBild> form;
    // Opening is done when the first rows have been painted, on both sides.
    const double openOurs = TimeMs([&] {
        form = std::make_unique<zv::CFormBild>(appData);
        form->resize(1000, 800);
        form->show();
        form->UpdateList(0);
        WaitPainted(form->GetPictureListCtrl()->viewport());
    });
    // The window reads on from the event loop; that must not land in the reference's time.
    while (form->GetPictureListCtrl()->PictureModel()->IsFetching()) QCoreApplication::processEvents();
    const double openRef = TimeMs([&] {
        reference.view.setModel(&reference.model);
        reference.view.resize(800, 600);
        reference.view.show();
        reference.Show(Limited(form->GetLastSql()));
        WaitPainted(reference.view.viewport());
    });
    ratio("window_open", openOurs, openRef);
    check("open", FirstRows(*form) == reference.FirstColumn());
    RunEventLoop(300);

    zv::CPictureListView* list = form->GetPictureListCtrl();
    auto* newPictures = qobject_cast<QCheckBox*>(form->GetDlgItem(kNewFilterCheckBox));
    // Every index is read once beforehand: the side that runs second must not find its pages in the
    // cache only because the other side read them.
    for (int position : {1, 2, 0}) {
        emit list->HeaderClicked(position);
        RunEventLoop(100);
    }
    newPictures->click();
    RunEventLoop(100);
    newPictures->click();
    RunEventLoop(300);
    struct Sort {
        const char* name;
        int position;
    };
    for (const Sort& sort : {Sort{"window_sort_date", 1}, Sort{"window_sort_place", 2}}) {
        Best best;
        for (int run = 0; run < kRuns; ++run) {
            QString sql;
            std::vector<int> shown;
            best.Run(
                [&] {
                    emit list->HeaderClicked(0);
                    RunEventLoop(100);
                },
                [&] {
                    const double ms = TimeMs([&] {
                        emit list->HeaderClicked(sort.position);
                        list->viewport()->repaint();
                    });
                    sql = form->GetLastSql();
                    shown = FirstRows(*form);
                    return ms;
                },
                [&] { return TimeMs([&] { reference.Show(Limited(sql)); }); });
            check(sort.name, shown == reference.FirstColumn());
        }
        ratio(sort.name, best.ours, best.ref);
    }

    // The jump comes once the list sorted by place has been painted, while it is still being read: the last
    // row must be shown without the rows above it. After the reading's end a jump only selects a row read.
    // The first picture by number is current before, so that the jump shows another picture.
    Best last;
    int jumpsWhileRead = 0;
    for (int run = 0; run < kRuns; ++run) {
        qint32 shown = 0;
        last.Run(
            [&] {
                emit list->HeaderClicked(0);
                form->Navigate(5);
                emit list->HeaderClicked(2);
                WaitPainted(list->viewport());
            },
            [&] {
                if (list->PictureModel()->IsFetching()) ++jumpsWhileRead;
                const double ms = TimeMs([&] {
                    form->Navigate(6);
                    list->viewport()->repaint();
                });
                shown = form->GetCurrentPicture();
                return ms;
            },
            [&] { return TimeMs([&] { reference.Show(Limited(form->GetLastSql(), true)); }); });
        check("jump last", shown == reference.FirstColumn().front());
    }
    RunEventLoop(100);
    std::printf("window_jump_last: %d of %d jumps came while the list was read\n", jumpsWhileRead, kRuns);
    ratio("window_jump_last", last.ours, last.ref);

    emit list->HeaderClicked(0);  // back to the number order
    Best filter;
    for (int run = 0; run < kRuns; ++run) {
        QString sql;
        std::vector<int> shown;
        bool counted = false;
        filter.Run([] { RunEventLoop(100); },
                   [&] {
                       const double ms = TimeMs([&] {
                           newPictures->click();
                           list->viewport()->repaint();
                       });
                       sql = form->GetLastSql();
                       shown = FirstRows(*form);
                       counted = list->PictureModel()->rowCount() == kPictures / kNewPictures;
                       newPictures->click();
                       return ms;
                   },
                   [&] { return TimeMs([&] { reference.Show(Limited(sql)); }); });
        check("new filter", counted && shown == reference.FirstColumn());
    }
    ratio("window_new_filter", filter.ours, filter.ref);
    RunEventLoop(300);

    // The list is read to its end, so that nothing but the jump changes the window: when the measured time
    // ends the window must show all of the jump, or the time is short of what the window does.
    while (list->PictureModel()->IsFetching()) QCoreApplication::processEvents();
    Best jump;
    for (int run = 0; run < kRuns; ++run) {
        const QString wanted = PictureNumber(kPictures / 3 * 2 + run);
        qint32 shown = 0;
        jump.Run([] { RunEventLoop(100); },
                 [&] {
                     const double ms = TimeMs([&] {
                         form->GoToNumber(wanted);
                         list->viewport()->repaint();
                     });
                     if (GoesOnChanging(*form)) {
                         std::printf(
                             "MISMATCH go to number: the window went on changing after the measured time\n");
                         agree = false;
                     }
                     shown = form->GetCurrentPicture();
                     return ms;
                 },
                 [&] {
                     return TimeMs([&] {
                         reference.Show(
                             QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild WHERE BI_Nummer = ?;"),
                             wanted);
                     });
                 });
        check("go to number", shown == reference.FirstColumn().front());
    }
    ratio("window_goto_number", jump.ours, jump.ref);
    const qint64 busyMs = busy.elapsed();
    const double stallOurs = stall.StopMs();
    stall.Start();
    RunEventLoop(static_cast<int>(busyMs));
    const double stallIdle = stall.StopMs();
    ratio("window_stall", stallOurs, stallIdle);

    // Bulk change of all listed pictures in list order with its progress window, as "Bilddaten ändern..."
    // runs it (the list's numbers, the change, the rows read again), against one UPDATE of the same columns
    // on a copy of the archive made before, so that both sides start from the same rows.
    const QString copyPath = home.FilePath(QStringLiteral("reference.db"));
    reference.CopyTo(copyPath);
    const qint64 bulkOurs = [&] {
        QElapsedTimer timer;
        timer.start();
        const std::vector<qint32> pictures = form->GetAllPictureNumbers();
        zv::CBildChangeValues values;
        values.SetColumn(QStringLiteral("BI_Ort2"), QStringLiteral("Bern"));
        const int changed =
            zv::RunBulkChangeWithProgress(*zv::CConnectionRegistry::ForPath(path), values,
                                          QList<int>(pictures.begin(), pictures.end()), 46000);
        form->RefreshAllRows();
        list->viewport()->repaint();
        if (changed != kPictures) std::printf("MISMATCH bulk change: %d changed\n", changed);
        agree = agree && changed == kPictures;
        return timer.nsecsElapsed();
    }();
    const qint64 bulkRef = Reference::UpdateAll(copyPath);
    const int changedOurs = Reference::ChangedPictures(path);
    const int changedRef = Reference::ChangedPictures(copyPath);
    if (changedOurs != kPictures || changedRef != kPictures) {
        std::printf("MISMATCH bulk change: %d pictures changed here, %d by the reference\n", changedOurs,
                    changedRef);
        agree = false;
    }
    ratio("window_bulk_change", static_cast<double>(bulkOurs) / 1e6, static_cast<double>(bulkRef) / 1e6);

    form.reset();
    std::printf("PEAK_MB picture_window %.1f\n", zv::bench::PeakMb());
    return agree ? 0 : 1;
}
