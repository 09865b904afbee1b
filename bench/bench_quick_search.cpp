// The quick search on an archive of a million pictures (five keyword links each, 20,000 keywords, 2,000
// aliases): from "Suche" in the quick-search window until the picture window shows its first rows and its
// count, beside a plain sqlite3 connection (the collation ZVNOCASE registered, its built-in LIKE) running
// the same conditions with ORDER BY BI_Nummer LIMIT 50 and a COUNT, for a frequent, a rare and an umlaut
// term. Prints RATIO quick_search_rare and RATIO quick_search (the worst term); fails when the two sides
// disagree on the rows or the count, or when the window goes on changing after the measured time.
#include <sqlite3.h>

#include <QAbstractButton>
#include <QApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "BenchArchive.h"
#include "BenchHome.h"
#include "BenchScreen.h"
#include "BenchTiming.h"
#include "CAppData.h"
#include "CFormBild.h"
#include "CFormSearchBase.h"
#include "CMainFrame.h"
#include "COpSearchBase.h"
#include "CPictureListModel.h"
#include "CPictureListView.h"
#include "CSqliteDatabase.h"
#include "CWindowManager.h"
#include "DlgCFormSearchBase.h"
#include "MainWindowCommands.h"
#include "NoVault.h"
#include "ReferenceConnection.h"
#include "SearchCommands.h"

namespace {

constexpr int kPictures = 1000000;
constexpr int kKeywords = 20000;
constexpr int kAliases = 2000;
constexpr int kShownRows = 50;
constexpr int kRuns = 3;
const char* const kPlaces[] = {"Äschi",   "Zürich", "Köln",  "Öhningen", "Überlingen", "Aarau",
                               "München", "Bern",   "Basel", "Graz",     "Olten",      "Übach"};

QString PictureNumber(int nr) {
    const int scattered = static_cast<int>((static_cast<qint64>(nr) * 7919) % kPictures);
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
        aliasLink.BindInt(2, nr * 7);
        aliasLink.Execute();
        aliasLink.Reset();
    }
    zv::CSqliteStatement picture = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Beschreibung, BI_Ort2, BI_Title) "
                       "VALUES (?,?,?,?,?)"));
    zv::CSqliteStatement link = db.Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?,?)"));
    for (int nr = 1; nr <= kPictures; ++nr) {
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

// The reference: a raw connection, the collation only, SQLite's own LIKE.
class Reference {
  public:
    explicit Reference(const QString& path) : m_connection(path) {}

    // The first rows and the count of the conditions.
    void Run(const QString& where) {
        sqlite3* db = m_connection.Handle();
        rows.clear();
        const QString select = QStringLiteral("SELECT BI_Nr FROM Tbl_Bild WHERE ") + where +
                               QStringLiteral(" ORDER BY BI_Nummer, BI_Nr LIMIT %1").arg(kShownRows);
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, select.toUtf8().constData(), -1, &statement, nullptr);
        while (sqlite3_step(statement) == SQLITE_ROW) rows.push_back(sqlite3_column_int(statement, 0));
        sqlite3_finalize(statement);
        const QString counting = QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE ") + where;
        sqlite3_prepare_v2(db, counting.toUtf8().constData(), -1, &statement, nullptr);
        count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
        sqlite3_finalize(statement);
    }

    std::vector<int> rows;
    int count = -1;

  private:
    zv::bench::ReferenceConnection m_connection;
};

}  // namespace

int main(int argc, char** argv) {
    const zv::bench::BenchHome home;
    QApplication app(argc, argv);
    const QString path = home.FilePath(QStringLiteral("archive.db"));
    const double makeMs = zv::bench::TimeMs([&] { zv::bench::MakeArchiveWith(path, &Fill, true); });
    std::printf("archive of %d pictures made in %.0f ms\n", kPictures, makeMs);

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

    struct Term {
        const char* name;
        const char* text;
        double ours = 1e300;
        double ref = 1e300;
    };
    Term terms[] = {{"frequent", "bern"}, {"rare", "titel 4711"}, {"umlaut", "zürich"}};
    bool agree = true;
    for (int run = 0; run < kRuns; ++run) {
        for (Term& term : terms) {
            const QString typed = QString::fromUtf8(term.text);
            text->setText(typed);
            const double ours = zv::bench::TimeMs([&] {
                search->click();
                // The result arrives posted; the list is read in slices until it is complete.
                do {
                    QCoreApplication::processEvents(QEventLoop::AllEvents);
                } while (model->IsFetching() || picture->GetBaseSql() != quick->GetSql());
                picture->GetPictureListCtrl()->viewport()->repaint();
            });
            // The list is read to its end inside the measured time, so nothing may change the window after
            // it.
            if (zv::bench::GoesOnChanging(frame)) {
                std::printf("MISMATCH %s: the window went on changing after the measured time\n", term.name);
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
            const std::vector<qint32>& listed = model->RecordNumbers();
            const std::vector<int> first(listed.begin(),
                                         listed.begin() + std::min<size_t>(listed.size(), kShownRows));
            const bool same = first == reference.rows && model->rowCount() == reference.count;
            if (!same)
                std::printf("MISMATCH %s: window %d rows, reference %d\n", term.name, model->rowCount(),
                            reference.count);
            agree = agree && same;
            if (run == 0) std::printf("%s \"%s\": %d pictures\n", term.name, term.text, reference.count);
        }
    }
    double worst = 0;
    for (const Term& term : terms) {
        std::printf("%s: window %.1f ms, reference %.1f ms\n", term.name, term.ours, term.ref);
        worst = std::max(worst, term.ours / term.ref);
    }
    std::printf("RATIO quick_search_rare %.3f\n", terms[1].ours / terms[1].ref);
    std::printf("RATIO quick_search %.3f\n", worst);
    return agree ? 0 : 1;
}
