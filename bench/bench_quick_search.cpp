// The quick search on an archive of a million pictures (five keyword links each, 20,000 keywords, 2,000
// aliases): from "Suche" in the quick-search window until the picture window has listed every hit and
// painted, beside a plain LIKE pass over the same columns (and the found keywords' links) on raw sqlite3
// connections with the program's collation and LIKE, as the sqlite3 shell runs it with the zvcollation
// extension loaded, each half of the table on a thread of its own as the window reads on two; both sides
// list the same pictures. Terms: a frequent, a rare and an umlaut one through
// the search index, one- and two-character ones it cannot serve, and the rare one again with the index
// dropped. Prints RATIO quick_search_rare, quick_search_short (the worse short term), quick_search_noindex,
// quick_search (the worst term) and STALL_MS quick_search (the longest gap of the event loop during any
// search); fails when the two sides list different pictures, when the window's first rows are not in the
// number order, or when the window goes on changing after the measured time. Each search starts from the
// quick-search window, active as when the user typed the term, with the windows painted.
//   bench_quick_search [number of pictures, default 1000000]
#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMdiArea>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <thread>
#include <vector>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchScreen.h"
#include "BenchSize.h"
#include "BenchTiming.h"
#include "CAppData.h"
#include "CConnectionRegistry.h"
#include "CFormBild.h"
#include "CFormSearchBase.h"
#include "CFrameBase.h"
#include "CMainFrame.h"
#include "COpSearchBase.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CPictureSearchIndex.h"
#include "CSqliteDatabase.h"
#include "CWindowManager.h"
#include "CaseFolding.h"
#include "DlgCFormSearchBase.h"
#include "ImagingFolders.h"
#include "MainWindowCommands.h"
#include "NoVault.h"
#include "ReferenceConnection.h"
#include "SearchCommands.h"
#include "StallMeter.h"

namespace {

int pictures = 1000000;
const int kKeywords = zv::bench::Sized(20000, 500);
const int kAliases = zv::bench::Sized(2000, 100);
constexpr int kShownRows = 50;
const int kRuns = zv::bench::Sized(3, 1);
const char* const kPlaces[] = {"Äschi",   "Zürich", "Köln",  "Öhningen", "Überlingen", "Aarau",
                               "München", "Bern",   "Basel", "Graz",     "Olten",      "Übach"};

QString PictureNumber(int nr) {
    const int scattered = static_cast<int>((static_cast<qint64>(nr) * 7919) % pictures);
    return QStringLiteral("ZV-%1").arg(scattered, 7, 10, QLatin1Char('0'));
}

void Fill(zv::CSqliteDatabase& db) {
    zv::CSqliteTransaction transaction(db);
    zv::bench::InsertKeywords(db, kKeywords);
    zv::CSqliteStatement alias =
        db.Prepare(QStringLiteral("INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (?,?)"));
    zv::CSqliteStatement aliasLink = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (?,?)"));
    for (int nr = 1; nr <= kAliases; ++nr) {
        alias.BindInt(1, nr);
        alias.BindText(2, QStringLiteral("Alias %1").arg(nr));
        alias.Execute();
        alias.Reset();
        aliasLink.BindInt(1, nr);
        aliasLink.BindInt(2, qint64{nr} * 7);
        aliasLink.Execute();
        aliasLink.Reset();
    }
    zv::CSqliteStatement picture = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Beschreibung, BI_Ort2, BI_Title) "
                       "VALUES (?,?,?,?,?)"));
    zv::CSqliteStatement link = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?,?)"));
    for (int nr = 1; nr <= pictures; ++nr) {
        picture.BindInt(1, nr);
        picture.BindText(2, PictureNumber(nr));
        picture.BindText(3, QStringLiteral("Beschreibung des Bildes %1").arg(nr));
        picture.BindText(4, QStringLiteral("%1 %2").arg(QString::fromUtf8(kPlaces[nr % 12])).arg(nr % 997));
        picture.BindText(5, QStringLiteral("Titel %1").arg((nr * 31) % 100003));
        picture.Execute();
        picture.Reset();
        for (int k = 0; k < 5; ++k) {
            link.BindInt(1, nr);
            link.BindInt(2, 1 + (nr * 5 + k * 3971) % kKeywords);
            link.Execute();
            link.Reset();
        }
    }
    transaction.Commit();
}

// The reference: raw connections with the program's collation and LIKE, two as the window reads on two
// threads.
class Reference {
  public:
    explicit Reference(const QString& path) : m_connection(path), m_second(path) {
        zv::RegisterCaseFolding(m_connection.Handle());
        zv::RegisterCaseFolding(m_second.Handle());
        const std::vector<int> bounds = Numbers(
            m_connection, QStringLiteral("SELECT min(BI_Nr) FROM Tbl_Bild UNION ALL SELECT max(BI_Nr) "
                                         "FROM Tbl_Bild"));
        m_middle = bounds.size() == 2 ? bounds[0] + (bounds[1] - bounds[0]) / 2 : 0;
    }

    // One pass of the conditions, each half of the table on a thread of its own: the pictures in the
    // table's own order.
    void Run(const QString& where) {
        const QString sql = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr %1 %2 AND (%3)");
        std::vector<int> upper;
        std::thread second(
            [&] { upper = Numbers(m_second, sql.arg(QStringLiteral(">")).arg(m_middle).arg(where)); });
        rows = Numbers(m_connection, sql.arg(QStringLiteral("<=")).arg(m_middle).arg(where));
        second.join();
        rows.insert(rows.end(), upper.begin(), upper.end());
    }

    // The first rows of the conditions in the number order (not timed).
    std::vector<int> FirstByNumber(const QString& where) const {
        return Numbers(m_connection,
                       QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE ") + where +
                           QStringLiteral(" ORDER BY BI_Nummer, BI_Nr LIMIT %1").arg(kShownRows));
    }

    std::vector<int> rows;

  private:
    static std::vector<int> Numbers(const zv::bench::ReferenceConnection& connection, const QString& sql) {
        std::vector<int> numbers;
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(connection.Handle(), sql.toUtf8().constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) numbers.push_back(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
        return numbers;
    }

    zv::bench::ReferenceConnection m_connection;
    zv::bench::ReferenceConnection m_second;
    int m_middle = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const zv::bench::BenchHome home;
    QApplication app(argc, argv);
    pictures = zv::bench::CountArgument(argc, argv, pictures);
    const QString path = home.FilePath(QStringLiteral("archive.db"));
    const double makeMs = zv::bench::TimeMs([&] { zv::bench::MakeArchiveWith(path, &Fill, true); });
    std::printf("archive of %d pictures made in %.0f ms\n", pictures, makeMs);

    zv::CAppData appData(std::make_unique<zv::bench::NoVault>());
    zv::CAppDataScope scope(appData);
    appData.SetDatabasePath(path);
    appData.GetOptionMisc().SetLoadPicList(1);
    zv::CMainFrame frame(appData.GetSettingsStore(), home.Path());
    frame.LoadFrame();
    zv::RegisterMainWindowCommands(frame, appData);
    zv::RegisterSearchCommands(frame, appData);
    frame.resize(1400, 1000);
    frame.show();
    frame.OpenWindow(zv::WindowKind::Picture);
    frame.OpenWindow(zv::WindowKind::QuickSearch);
    auto* picture = qobject_cast<zv::CFormBild*>(frame.Windows().View(zv::WindowKind::Picture));
    auto* quick = qobject_cast<zv::CFormSearchBase*>(frame.Windows().View(zv::WindowKind::QuickSearch));
    if (!picture || !quick) {
        std::printf("MISMATCH the windows did not open\n");
        return 1;
    }
    zv::CPictureListModel* model = picture->GetPictureListCtrl()->PictureModel();
    auto* text = qobject_cast<QLineEdit*>(quick->GetDlgItem(zv::DlgCFormSearchBase::SearchText));
    auto* search = qobject_cast<QAbstractButton*>(quick->GetDlgItem(zv::DlgCFormSearchBase::Search));
    Reference reference(path);
    // The windows have painted once before the first search, as they have when a user searches.
    zv::bench::Settle();

    struct Term {
        const char* name;
        const char* text;
        bool withoutIndex;  // run after the search index is dropped
        double ours = 1e300;
        double ref = 1e300;
        double stallMs = 0;
    };
    Term terms[] = {{"frequent", "bern", false},     {"rare", "titel 4711", false},
                    {"umlaut", "zürich", false},     {"one character", "ü", false},
                    {"two characters", "ln", false}, {"rare, no index", "titel 4711", true}};
    bool agree = true;
    zv::bench::StallMeter stall;
    for (const bool withoutIndex : {false, true}) {
        if (withoutIndex) {
            const auto db = zv::CConnectionRegistry::ForPath(path);
            zv::CPictureSearchIndex::Drop(*db);
            // The drop frees the index's pages through the log: copied into the file before the searches,
            // so that they do not wait for the disk writing them.
            db->Exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
        }
        for (int run = 0; run < kRuns; ++run) {
            for (Term& term : terms) {
                if (term.withoutIndex != withoutIndex) continue;
                const QString typed = QString::fromUtf8(term.text);
                // The window reads a search again only when it differs from the one it shows: a few
                // pictures in between.
                picture->SetSearchSql(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr < 10 "), 0,
                                      0);
                while (model->IsFetching()) QCoreApplication::processEvents(QEventLoop::AllEvents);
                // The user types into the quick-search window: it is the active one when the search starts.
                zv::CFrameBase* quickFrame = frame.Windows().Frame(zv::WindowKind::QuickSearch);
                quickFrame->mdiArea()->setActiveSubWindow(quickFrame);
                zv::bench::Settle();
                text->setText(typed);
                stall.Start();
                const double ours = zv::bench::TimeMs([&] {
                    search->click();
                    // The result arrives posted; the list is read from the event loop until it is complete.
                    // Waiting for events as the program's own loop does: a loop that spins takes a core from
                    // whatever works meanwhile.
                    while (model->IsFetching() || picture->GetBaseSql() != quick->GetSql())
                        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
                    // The first hit becomes current as its row comes: what that posted is part of the answer.
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                    picture->GetPictureListCtrl()->viewport()->repaint();
                });
                term.stallMs = std::max(term.stallMs, stall.StopMs());
                // The list is read to its end inside the measured time, so nothing may change the window
                // after it.
                if (zv::bench::GoesOnChanging(frame)) {
                    std::printf("MISMATCH %s: the window went on changing after the measured time\n",
                                term.name);
                    agree = false;
                }
                // The same conditions: texts and the keywords the quick search found.
                const QString like = QStringLiteral(" LIKE '%") + typed + QStringLiteral("%'");
                const std::vector<qint32> keywords = zv::COpSearchBase(path).CollectKeywords(typed);
                QStringList numbers;
                for (qint32 k : keywords) numbers << QString::number(k);
                QString where =
                    QStringLiteral("(BI_Ort2%1 OR BI_Nummer%1 OR BI_Title%1 OR BI_Beschreibung%1").arg(like);
                if (!keywords.empty())
                    where += QStringLiteral(
                                 " OR BI_Nr IN (SELECT LBS_BildNr FROM Tbl_LnkBildStichwort WHERE "
                                 "LBS_StichwortNr IN (%1))")
                                 .arg(numbers.join(QLatin1Char(',')));
                where += QLatin1Char(')');
                const double ref = zv::bench::TimeMs([&] { reference.Run(where); });
                term.ours = std::min(term.ours, ours);
                term.ref = std::min(term.ref, ref);
                // The same pictures, and the window's first rows in the number order.
                const std::vector<qint32>& listed = model->RecordNumbers();
                std::vector<int> shown(listed.begin(), listed.end());
                const std::vector<int> first(
                    shown.begin(), shown.begin() + std::min<std::ptrdiff_t>(std::ssize(shown), kShownRows));
                std::sort(shown.begin(), shown.end());
                std::vector<int> found = reference.rows;
                std::sort(found.begin(), found.end());
                const bool same = shown == found && first == reference.FirstByNumber(where);
                if (!same)
                    std::printf("MISMATCH %s: window %d rows, reference %zu\n", term.name, model->rowCount(),
                                found.size());
                agree = agree && same;
                if (run == 0) std::printf("%s \"%s\": %zu pictures\n", term.name, term.text, found.size());
            }
        }
    }
    double worst = 0;
    double worstShort = 0;
    double stallMs = 0;
    for (const Term& term : terms) {
        std::printf("%s: window %.1f ms, reference %.1f ms, longest gap %.1f ms\n", term.name, term.ours,
                    term.ref, term.stallMs);
        worst = std::max(worst, term.ours / term.ref);
        if (QString::fromUtf8(term.text).size() <= 2) worstShort = std::max(worstShort, term.ours / term.ref);
        stallMs = std::max(stallMs, term.stallMs);
    }
    std::printf("RATIO quick_search_rare %.3f\n", terms[1].ours / terms[1].ref);
    std::printf("RATIO quick_search_short %.3f\n", worstShort);
    std::printf("RATIO quick_search_noindex %.3f\n", terms[5].ours / terms[5].ref);
    std::printf("RATIO quick_search %.3f\n", worst);
    std::printf("STALL_MS quick_search %.0f\n", stallMs);
    return agree ? 0 : 1;
}
