// The professional search on an archive of a million pictures: from "Suche" in the window until the picture
// window shows its first rows and its count, for "Stichwort = A UND Stichwort = B ODER Ort = x ODER
// Kamera = Ohne Zuordnung", beside a hand-written query giving the same rows on a raw sqlite3 connection
// (with the archive's collation, built-in LIKE). Prints RATIO pro_search; fails when the sides disagree or
// the window goes on changing after the measured time.
#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchScreen.h"
#include "BenchSize.h"
#include "BenchTiming.h"
#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CDialogBase.h"
#include "CFormBild.h"
#include "CFormSuche2.h"
#include "CMainFrame.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSqliteDatabase.h"
#include "CommandIds.h"
#include "DlgCDiaFilterSave.h"
#include "DlgCFormSuche2.h"
#include "MainWindowCommands.h"
#include "NoVault.h"
#include "ReferenceConnection.h"
#include "SearchCommands.h"

namespace {

constexpr int kShownRows = 50;
const int kRuns = zv::bench::Sized(5, 1);
constexpr int kKeywordA = 1;
constexpr int kKeywordB = 398;  // linked with keyword 1 to every 400th picture
const char* const kPlace = "Bern 1";

// The reference connection, showing the rows of its query in a bare table view.
class Reference {
  public:
    explicit Reference(const QString& path) : m_connection(path) {
        view.setModel(&model);
        view.resize(800, 600);
        view.show();
    }

    std::vector<std::vector<QString>> Rows(const QString& sql) {
        sqlite3* db = m_connection.Handle();
        sqlite3_stmt* statement = nullptr;
        std::vector<std::vector<QString>> rows;
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
            std::printf("MISMATCH reference: %s\n", sqlite3_errmsg(db));
            return rows;
        }
        while (sqlite3_step(statement) == SQLITE_ROW) {
            std::vector<QString> row;
            for (int c = 0; c < sqlite3_column_count(statement); ++c)
                row.push_back(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c))));
            rows.push_back(row);
        }
        sqlite3_finalize(statement);
        return rows;
    }
    // The count and the first rows, shown.
    void Show(const QString& where, const QString& order) {
        count = Rows(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE ") + where)[0][0].toLongLong();
        const auto rows =
            Rows(QStringLiteral("SELECT BI_Nr, BI_Nummer FROM Tbl_Bild WHERE %1 ORDER BY %2 LIMIT %3")
                     .arg(where, order)
                     .arg(kShownRows));
        model.clear();
        numbers.clear();
        for (const auto& row : rows) {
            numbers.push_back(row[0].toInt());
            model.appendRow({new QStandardItem(row[0]), new QStandardItem(row[1])});
        }
        view.setWindowTitle(QString::number(count));
        view.viewport()->repaint();
    }

    QStandardItemModel model;
    QTableView view;
    qint64 count = 0;
    std::vector<int> numbers;

  private:
    zv::bench::ReferenceConnection m_connection;
};

void SaveProfile(const QString& path) {
    const auto db = zv::CConnectionRegistry::ForPath(path);
    db->Exec(QStringLiteral("INSERT INTO Tbl_Filter (FI_Nummer, FI_Name) VALUES (1, 'Bench')"));
    db->Exec(QStringLiteral(
                 "INSERT INTO Tbl_FilterDetail VALUES (1, 0, 7, %1, '', 2, 0), (1, 1, 7, %2, '', 1, 0), "
                 "(1, 2, 14, 0, '%3', 1, 0), (1, 3, 4, 0, '', 1, 0)")
                 .arg(kKeywordA)
                 .arg(kKeywordB)
                 .arg(QString::fromUtf8(kPlace)));
}

}  // namespace

int main(int argc, char** argv) {
    const zv::bench::BenchHome home;
    QApplication app(argc, argv);
    const QString path = home.FilePath(QStringLiteral("archive.db"));
    zv::bench::MakeArchive(path);
    SaveProfile(path);

    zv::CAppData appData(std::make_unique<zv::bench::NoVault>());
    zv::CAppDataScope scope(appData);
    appData.SetDatabasePath(path);
    appData.GetOptionMisc().SetLoadPicList(1);
    zv::CMainFrame frame(appData.GetSettingsStore(), home.FilePath(QStringLiteral("program")));
    if (!frame.LoadFrame()) return 1;
    zv::RegisterMainWindowCommands(frame, appData);
    zv::RegisterSearchCommands(frame, appData);
    frame.resize(1280, 900);
    frame.show();
    frame.RunCommand(zv::Cmd::FilePicture);
    frame.RunCommand(zv::Cmd::ProSearch);
    auto* search = qobject_cast<zv::CFormSuche2*>(frame.WindowView(zv::WindowKind::ProSearch));
    auto* picture = qobject_cast<zv::CFormBild*>(frame.WindowView(zv::WindowKind::Picture));
    if (!search || !picture) {
        std::printf("MISMATCH the windows did not open\n");
        return 1;
    }
    // "Laden" with the profile's name, as the user picks it.
    QTimer::singleShot(0, [] {
        auto* dialog = dynamic_cast<zv::CDialogBase*>(QApplication::activeModalWidget());
        if (!dialog) return;
        dialog->SetDlgItemText(zv::DlgCDiaFilterSave::Name, QStringLiteral("Bench"));
        qobject_cast<QAbstractButton*>(dialog->GetDlgItem(zv::DlgCDiaFilterSave::Ok))->click();
    });
    search->OnLoad();
    if (search->Criteria().size() != 4) {
        std::printf("MISMATCH the profile did not load\n");
        return 1;
    }
    auto* searchButton = qobject_cast<QAbstractButton*>(search->GetDlgItem(zv::DlgCFormSuche2::Search));
    zv::CPictureListView* list = picture->GetPictureListCtrl();

    Reference reference(path);
    const QString where =
        QStringLiteral(
            "(BI_Nr IN (SELECT LBS_BildNr FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr = %1) AND "
            "BI_Nr IN (SELECT LBS_BildNr FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr = %2)) OR "
            "BI_Ort2 LIKE '%%3%' OR BI_Kamera <= 0")
            .arg(kKeywordA)
            .arg(kKeywordB)
            .arg(QString::fromUtf8(kPlace));
    const QString order = QStringLiteral("BI_Nummer COLLATE ZVNOCASE, BI_Nr");

    double ours = 1e300;
    double ref = 1e300;
    bool agree = true;
    for (int run = 0; run < kRuns; ++run) {
        frame.RunCommand(zv::Cmd::ShowAllPictures);
        QCoreApplication::processEvents();
        ours = std::min(
            ours, zv::bench::TimeMs([&] {
                searchButton->click();
                // The result arrives posted; the count stands once the list has read all its rows.
                // Waiting for events as the program's own loop does: a loop that spins takes a core
                // from the reading.
                while (list->PictureModel()->IsFetching() || picture->GetBaseSql() != search->SearchSql())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                // The first hit becomes current as its row comes: what that posted is part of the
                // answer.
                QCoreApplication::processEvents(QEventLoop::AllEvents);
                list->viewport()->repaint();
            }));
        // The list is read to its end inside the measured time, so nothing may change the window after it.
        if (zv::bench::GoesOnChanging(frame)) {
            std::printf("MISMATCH run %d: the window went on changing after the measured time\n", run);
            agree = false;
        }
        ref = std::min(ref, zv::bench::TimeMs([&] { reference.Show(where, order); }));
        const std::vector<qint32>& numbers = list->PictureModel()->RecordNumbers();
        const std::vector<int> shown(numbers.begin(),
                                     numbers.begin() + std::min<size_t>(numbers.size(), kShownRows));
        const qint64 count = list->PictureModel()->rowCount();
        const bool same = shown == reference.numbers && count == reference.count;
        if (!same)
            std::printf("MISMATCH run %d: window %lld rows, reference %lld; sql %s\n", run,
                        static_cast<long long>(count), static_cast<long long>(reference.count),
                        qPrintable(picture->GetLastSql()));
        agree = agree && same;
    }
    std::printf("pro_search: %lld pictures found; window %.2f ms, reference %.2f ms\n",
                static_cast<long long>(reference.count), ours, ref);
    std::printf("RATIO pro_search %.2f\n", ours / ref);
    return agree ? 0 : 1;
}
