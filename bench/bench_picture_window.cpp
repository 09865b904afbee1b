// The picture window on an archive of a million pictures, driven offscreen, beside a reference that runs
// the same SQL (LIMIT for the rows it shows) on a plain sqlite3 connection with the archive's collation
// loaded as an extension, showing its rows in a bare QTableView. Prints one RATIO line per action (the
// fastest of five runs of each side; the open is the first of a process, so its runs are processes of
// their own, started with "--first-open <archive>"), the longest stall of the UI loop against an idle
// loop, the bulk change against one UPDATE and PEAK_MB. Fails when the two sides show different rows.
// The archive has the quick search's index, as every archive the program makes. Deletes of 1,000 marked
// pictures spread over the list (with and without the folder window open on a folder holding them) run
// against the same deletes of the pictures and their links in one transaction on a copy. Every window
// action also prints "STALL_MS <action> <ms>": the longest gap of the event loop from its start until the
// list has been read to its end and the loop is idle.
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QProcess>
#include <QTableView>
#include <QTreeWidget>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchScreen.h"
#include "BenchSize.h"
#include "BenchTiming.h"
#include "BulkChangeRun.h"
#include "CAppData.h"
#include "CBildChangeValues.h"
#include "CConnectionRegistry.h"
#include "CFormBild.h"
#include "CFormFolder.h"
#include "CMainFrameHub.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CSqliteDatabase.h"
#include "NoVault.h"
#include "PeakMemory.h"
#include "StallMeter.h"
#include "WindowReference.h"

namespace {

using zv::bench::GoesOnChanging;
using zv::bench::kNewPictures;
using zv::bench::kPictures;
using zv::bench::MakeArchive;
using zv::bench::PictureNumber;
using zv::bench::ReferenceModel;
using zv::bench::RunEventLoop;
using zv::bench::TimeMs;
using zv::bench::WaitPainted;
using zv::bench::WindowReference;
constexpr int kShownRows = 50;
const int kRuns = zv::bench::Sized(5, 1);
constexpr int kNewFilterCheckBox = 1586;
constexpr char kFirstOpenOnly[] = "--first-open";

// The list SQL of the window limited to the rows a view shows; with reverse, its last row.
QString Limited(const QString& listSql, bool reverse = false) {
    QString sql = listSql;
    sql.chop(1);  // ";"
    if (reverse) return sql + QStringLiteral(" DESC LIMIT 1;");
    return sql + QStringLiteral(" LIMIT %1;").arg(kShownRows);
}

std::vector<int> FirstRows(const zv::CFormBild& form) {
    const std::vector<qint32>& numbers = form.GetPictureListCtrl()->PictureModel()->RecordNumbers();
    return {numbers.begin(), numbers.begin() + std::min<std::ptrdiff_t>(
                                                   static_cast<std::ptrdiff_t>(numbers.size()), kShownRows)};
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
        const double o = timeOurs();
        prepare();
        Add(o, timeRef());
    }
    void Add(double o, double r) {
        ours = std::min(ours, o);
        ref = std::min(ref, r);
    }
};

// The archive at path, its list read when the window opens.
void UseArchive(zv::CAppData& appData, const QString& path) {
    appData.SetDatabasePath(path);
    appData.GetOptionMisc().SetLoadPicList(1);
}

// Fonts and the table view's painting are warmed by a view painted first, as the main window's menus and
// tool bar have done before any window opens in the program.
void WarmUp() {
    ReferenceModel rows;
    rows.SetRows({{QStringLiteral("1"), QStringLiteral("Zürich")}});
    QTableView warm;
    warm.setModel(&rows);
    warm.show();
    WaitPainted(warm.viewport());
}

struct OpenTimes {
    double ours = 0;
    double ref = 0;
    bool same = false;
};

// The first open of a window in this process, on both sides: done when the first rows have been painted.
OpenTimes OpenFirst(zv::CAppData& appData, WindowReference& reference, std::unique_ptr<zv::CFormBild>& form) {
    OpenTimes times;
    times.ours = TimeMs([&] {
        form = std::make_unique<zv::CFormBild>(appData);
        form->resize(1000, 800);
        form->show();
        form->UpdateList(0);
        WaitPainted(form->GetPictureListCtrl()->viewport());
    });
    // The window reads on from the event loop; that must not land in the reference's time.
    while (form->GetPictureListCtrl()->PictureModel()->IsFetching()) QCoreApplication::processEvents();
    times.ref = TimeMs([&] {
        reference.view.setModel(&reference.model);
        reference.view.resize(800, 600);
        reference.view.show();
        reference.Show(Limited(form->GetLastSql()));
        WaitPainted(reference.view.viewport());
    });
    times.same = FirstRows(*form) == reference.FirstColumn();
    return times;
}

// A first open in a process of its own, on the archive at path: prints "FIRST_OPEN <window ms>
// <reference ms>"; fails when the two sides show different rows.
int FirstOpenOnly(const QString& path) {
    zv::CAppData appData(std::make_unique<zv::bench::NoVault>());
    zv::CAppDataScope scope(appData);
    UseArchive(appData, path);
    WindowReference reference(path);
    WarmUp();
    std::unique_ptr<zv::CFormBild> form;
    const OpenTimes times = OpenFirst(appData, reference, form);
    std::printf("FIRST_OPEN %.3f %.3f\n", times.ours, times.ref);
    return times.same ? 0 : 1;
}

// The first opens of runs processes of their own, added to best; false when one failed or showed
// different rows on the two sides.
bool OpenInProcesses(const QString& path, int runs, Best& best) {
    bool ok = true;
    for (int run = 0; run < runs; ++run) {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(kFirstOpenOnly), path});
        const bool done = child.waitForFinished(120000) && child.exitStatus() == QProcess::NormalExit &&
                          child.exitCode() == 0;
        bool timed = false;
        for (const QByteArray& line : child.readAllStandardOutput().split('\n')) {
            const QList<QByteArray> fields = line.trimmed().split(' ');
            if (fields.size() == 3 && fields[0] == "FIRST_OPEN") {
                best.Add(fields[1].toDouble(), fields[2].toDouble());
                std::printf("window_open, process %d: window %s ms, reference %s ms\n", run + 1,
                            fields[1].constData(), fields[2].constData());
                timed = true;
            } else if (!line.trimmed().isEmpty()) {
                std::printf("%s\n", line.constData());
            }
        }
        if (!done || !timed) std::printf("MISMATCH open in a process of its own: failed or different rows\n");
        ok = ok && done && timed;
    }
    return ok;
}

// Answers every question box with "Ja", as the user confirms a delete.
class AnswerYes : public zv::CMessageBoxService {
  public:
    int Show(QWidget*, const QString&, const QString&, unsigned) override { return 6; }  // IDYES
};

// The main frame as far as a delete needs it: the folder window, when open, gets the picture window's
// messages.
class FolderHub : public zv::CMainFrameHub {
  public:
    FolderHub() : m_scope(this) {}
    qintptr SendUserMessage(const zv::CUserMessage& message) override {
        return folder ? folder->OnUserMessage(message) : 0;
    }
    void PostUserMessage(const zv::CUserMessage& message) override { SendUserMessage(message); }
    QWidget* MainWindow() const override { return nullptr; }
    zv::CFormFolder* folder = nullptr;

  private:
    zv::CMainFrameHubScope m_scope;
};

// The pictures of 1,000 rows spread over the list from offset on.
std::vector<int> SpreadRows(int rows, int offset) {
    std::vector<int> spread;
    spread.reserve(1000);
    for (int k = 0; k < 1000; ++k) spread.push_back(offset + k * (rows / 1000));
    return spread;
}

// The reference's delete: the pictures and all their links in one transaction, by the same statements
// the program runs per picture but each over all pictures at once; its time in milliseconds.
double ReferenceDelete(const QString& copyPath, const std::vector<qint32>& pictures) {
    QStringList numbers;
    for (qint32 nr : pictures) numbers << QString::number(nr);
    const QString in = numbers.join(QLatin1Char(','));
    const QString sql =
        QStringLiteral(
            "BEGIN; DELETE FROM Tbl_LnkBildFolder WHERE LBF_NrBild IN (%1);"
            "DELETE FROM Tbl_LnkBildStichwort WHERE LBS_BildNr IN (%1);"
            "DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild IN (%1);"
            "DELETE FROM Tbl_LnkUserBild WHERE LUB_NrBild IN (%1);"
            "DELETE FROM Tbl_LnkBildBild WHERE LBB_NrBildChild IN (%1) OR LBB_NrBildParent IN (%1);"
            "DELETE FROM Tbl_Bild WHERE BI_Nr IN (%1); COMMIT;")
            .arg(in);
    sqlite3* db = nullptr;
    sqlite3_open_v2(copyPath.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    WindowReference::LoadCollation(db);
    sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr, nullptr);
    const double ms = TimeMs([&] {
        char* error = nullptr;
        if (sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &error) != SQLITE_OK) {
            std::printf("MISMATCH reference delete: %s\n", error ? error : "");
            sqlite3_free(error);
        }
    });
    sqlite3_close(db);
    return ms;
}

// Pictures of the archive at path among pictures, and all their links: 0 after a delete.
int Left(const QString& path, const std::vector<qint32>& pictures) {
    QStringList numbers;
    for (qint32 nr : pictures) numbers << QString::number(nr);
    const QString in = numbers.join(QLatin1Char(','));
    zv::CSqliteDatabase db(path, zv::CSqliteDatabase::OpenMode::ReadOnly);
    return db
        .QueryValue(QStringLiteral("SELECT (SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Nr IN (%1)) + "
                                   "(SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_BildNr IN (%1)) + "
                                   "(SELECT COUNT(*) FROM Tbl_LnkBildFolder WHERE LBF_NrBild IN (%1)) + "
                                   "(SELECT COUNT(*) FROM Zv_SearchText WHERE rowid IN (%1))")
                        .arg(in))
        .toInt();
}

}  // namespace

int main(int argc, char** argv) {
    const zv::bench::BenchHome home;
    QApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], kFirstOpenOnly) == 0)
        return FirstOpenOnly(QString::fromLocal8Bit(argv[2]));
    const QString path = home.FilePath(QStringLiteral("archive.db"));
    const double makeMs = TimeMs([&] { MakeArchive(path, true); });
    std::printf("archive of %d pictures (5 keyword links each) made in %.0f ms\n", kPictures, makeMs);

    bool agree = true;
    auto check = [&agree](const char* action, bool same) {
        if (!same) std::printf("MISMATCH %s: the window and the reference show different rows\n", action);
        agree = agree && same;
    };
    auto ratio = [](const char* name, double ours, double ref) {
        std::printf("%s: window %.2f ms, reference %.2f ms\n", name, ours, ref);
        std::printf("RATIO %s %.2f\n", name, ours / ref);
    };

    // The open is the first of a process, with its first drawing of the window's texts and controls, and
    // the program opens it after its start-up: each run is a process of its own. This process made the
    // archive before its open, as no program does: its open is shown, not counted.
    Best open;
    agree = OpenInProcesses(path, kRuns, open);
    ratio("window_open", open.ours, open.ref);
    zv::bench::ResetPeak();

    zv::CAppData appData(std::make_unique<zv::bench::NoVault>());
    zv::CAppDataScope scope(appData);
    UseArchive(appData, path);
    WindowReference reference(path);
    WarmUp();

    zv::bench::StallMeter stall;
    stall.Start();
    std::unique_ptr<zv::CFormBild> form;
    const OpenTimes own = OpenFirst(appData, reference, form);
    std::printf("window_open in the bench's process: window %.3f ms, reference %.3f ms\n", own.ours, own.ref);
    check("open", own.same);
    RunEventLoop(300);
    std::printf("STALL_MS window_open %.1f\n", stall.StopMs());

    zv::CPictureListView* list = form->GetPictureListCtrl();
    // The longest gap of the event loop over a whole action: from its start until the list has been read
    // to its end and the loop is idle.
    const auto stallOf = [&](const char* name, const std::function<void()>& prepare,
                             const std::function<void()>& action) {
        prepare();
        RunEventLoop(100);
        stall.Start();
        action();
        while (list->PictureModel()->IsFetching()) RunEventLoop(5);
        RunEventLoop(50);
        std::printf("STALL_MS %s %.1f\n", name, stall.StopMs());
    };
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
        stallOf(
            sort.name, [&] { emit list->HeaderClicked(0); },
            [&] { emit list->HeaderClicked(sort.position); });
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
    stallOf(
        "window_jump_last",
        [&] {
            emit list->HeaderClicked(0);
            form->Navigate(5);
            emit list->HeaderClicked(2);
            WaitPainted(list->viewport());
        },
        [&] { form->Navigate(6); });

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
    stallOf(
        "window_new_filter", [] {}, [&] { newPictures->click(); });
    newPictures->click();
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
    stallOf(
        "window_goto_number", [] {}, [&] { form->GoToNumber(PictureNumber(kPictures / 4)); });

    // The same while the list sorted by place is still being read: the picture is shown at once.
    Best jumpReading;
    int readingJumps = 0;
    const auto sortedByPlace = [&] {
        emit list->HeaderClicked(0);
        RunEventLoop(100);
        emit list->HeaderClicked(2);
        WaitPainted(list->viewport());
    };
    for (int run = 0; run < kRuns; ++run) {
        const QString wanted = PictureNumber(kPictures / 3 * 2 + 17 + run);
        qint32 shown = 0;
        jumpReading.Run(
            sortedByPlace,
            [&] {
                if (list->PictureModel()->IsFetching()) ++readingJumps;
                const double ms = TimeMs([&] {
                    form->GoToNumber(wanted);
                    list->viewport()->repaint();
                });
                shown = form->GetCurrentPicture();
                return ms;
            },
            [&] {
                return TimeMs([&] {
                    reference.Show(
                        QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild WHERE BI_Nummer = ?;"), wanted);
                });
            });
        check("go to number while read", shown == reference.FirstColumn().front());
    }
    std::printf("window_goto_number_reading: %d of %d jumps came while the list was read\n", readingJumps,
                kRuns);
    ratio("window_goto_number_reading", jumpReading.ours, jumpReading.ref);
    stallOf("window_goto_number_reading", sortedByPlace,
            [&] { form->GoToNumber(PictureNumber(kPictures / 3 * 2 + 99)); });

    // Deletes of 1,000 marked pictures spread over the list in number order, answered "Ja", until the
    // list (and the folder window) has been painted, against the reference's delete on a copy made before.
    emit list->HeaderClicked(0);
    AnswerYes yes;
    const zv::CServicesOverride answers(&yes, nullptr, nullptr);
    FolderHub hub;
    struct DeleteRun {
        const char* name;
        int offset;
        bool folderOpen;
    };
    for (const DeleteRun& d :
         {DeleteRun{"window_delete", 3, false}, DeleteRun{"window_delete_folder", 5, true}}) {
        while (list->PictureModel()->IsFetching()) QCoreApplication::processEvents();
        const int rowsBefore = list->PictureModel()->rowCount();
        const std::vector<int> rows = SpreadRows(rowsBefore, d.offset);
        std::vector<qint32> pictures;
        pictures.reserve(rows.size());
        for (int row : rows) pictures.push_back(list->PictureModel()->RecordNumber(row));
        zv::CSettingsStore store;
        std::unique_ptr<zv::CFormFolder> folder;
        if (d.folderOpen) {
            // A folder of the pictures and as many others.
            zv::CSqliteDatabase& db = *zv::CConnectionRegistry::ForPath(path);
            zv::CSqliteTransaction transaction(db);
            db.Exec(QStringLiteral("INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (1, 'Bench')"));
            zv::CSqliteStatement link = db.Prepare(QStringLiteral(
                "INSERT INTO Tbl_LnkBildFolder (LBF_NrFolder, LBF_NrBild, LBF_NrSort) VALUES (1, ?, ?)"));
            int sort = 0;
            for (int row : rows) {
                // The marked picture and the one below it, which stays.
                for (int linkedRow : {row, row + 1}) {
                    link.BindInt(1, list->PictureModel()->RecordNumber(linkedRow));
                    link.BindInt(2, sort++);
                    link.Execute();
                    link.Reset();
                }
            }
            transaction.Commit();
            store.PutInt(QStringLiteral("Misc"), QStringLiteral("Folder"), 1);
            folder = std::make_unique<zv::CFormFolder>(path, store);
            folder->show();
            WaitPainted(folder->GetList()->viewport());
            hub.folder = folder.get();
        }
        const QString copyOf = home.FilePath(QStringLiteral("%1.db").arg(QLatin1String(d.name)));
        reference.CopyTo(copyOf);
        list->clearSelection();
        for (int row : rows) list->SelectItem(row, false);
        RunEventLoop(100);
        stall.Start();
        const double ours = TimeMs([&] {
            form->DeleteMarkedPictures();
            list->viewport()->repaint();
            if (folder) folder->GetList()->viewport()->repaint();
            QCoreApplication::processEvents();
        });
        while (list->PictureModel()->IsFetching()) RunEventLoop(5);
        RunEventLoop(50);
        std::printf("STALL_MS %s %.1f\n", d.name, stall.StopMs());
        const double ref = ReferenceDelete(copyOf, pictures);
        const int leftOurs = Left(path, pictures);
        const int leftRef = Left(copyOf, pictures);
        const int rowsAfter = list->PictureModel()->rowCount();
        const int folderRows = folder ? folder->GetList()->topLevelItemCount() : 1000;
        if (leftOurs != 0 || leftRef != 0 || rowsAfter != rowsBefore - 1000 || folderRows != 1000) {
            std::printf(
                "MISMATCH %s: %d and %d pictures or links left, %d rows listed of %d, %d in the folder\n",
                d.name, leftOurs, leftRef, rowsAfter, rowsBefore, folderRows);
            agree = false;
        }
        ratio(d.name, ours, ref);
        hub.folder = nullptr;
    }

    // Bulk change of all listed pictures in list order with its progress window, as "Bilddaten ändern..."
    // runs it (the list's numbers, the change, the rows read again), against one UPDATE of the same columns
    // on a copy of the archive made before, so that both sides start from the same rows.
    const QString copyPath = home.FilePath(QStringLiteral("reference.db"));
    reference.CopyTo(copyPath);
    RunEventLoop(100);
    stall.Start();
    // What the deletes left.
    const int listed = kPictures - 2000;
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
        if (changed != listed) std::printf("MISMATCH bulk change: %d changed\n", changed);
        agree = agree && changed == listed;
        return timer.nsecsElapsed();
    }();
    RunEventLoop(50);
    std::printf("STALL_MS window_bulk_change %.1f\n", stall.StopMs());
    const qint64 bulkRef = WindowReference::UpdateAll(copyPath, listed);
    const int changedOurs = WindowReference::ChangedPictures(path);
    const int changedRef = WindowReference::ChangedPictures(copyPath);
    if (changedOurs != listed || changedRef != listed) {
        std::printf("MISMATCH bulk change: %d pictures changed here, %d by the reference\n", changedOurs,
                    changedRef);
        agree = false;
    }
    ratio("window_bulk_change", static_cast<double>(bulkOurs) / 1e6, static_cast<double>(bulkRef) / 1e6);

    form.reset();
    std::printf("PEAK_MB picture_window %.1f\n", zv::bench::PeakMb());
    return agree ? 0 : 1;
}
