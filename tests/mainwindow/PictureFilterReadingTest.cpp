#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <vector>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpSearchBase.h"
#include "COpSearchHierarchy.h"
#include "CPictureFilter.h"
#include "CPictureSearchIndex.h"
#include "CSearchCriteria.h"
#include "CSearchProfiles.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "PictureListQuery.h"
#include "TestFiles.h"

namespace zv {
namespace {

// Pictures far apart in record numbers, so that a reading by ranges has many ranges.
constexpr int kPictures = 600;
constexpr int kRecordStep = 500;
constexpr qint64 kShortRows = 16384;  // as the picture window: a shorter table is read by one statement
constexpr qint64 kRanges = qint64{kPictures} * kRecordStep / 16384 + 1;
constexpr int kKeywordA = 1;  // every 3rd picture
constexpr int kKeywordB = 2;  // every 5th picture

// What the engine did on one connection while it was watched: the statements run on the pictures (not the
// search index's own look-ups) and the rows it stepped through in scans of a whole table or index.
class EngineWork {
  public:
    explicit EngineWork(CSqliteDatabase& db) : m_db(db) {
        sqlite3_trace_v2(m_db.Handle(), SQLITE_TRACE_STMT | SQLITE_TRACE_PROFILE, &EngineWork::Traced, this);
    }
    ~EngineWork() { sqlite3_trace_v2(m_db.Handle(), 0, nullptr, nullptr); }
    EngineWork(const EngineWork&) = delete;
    EngineWork& operator=(const EngineWork&) = delete;

    int statements = 0;
    qint64 scannedRows = 0;

  private:
    static int Traced(unsigned event, void* context, void* statement, void*) {
        auto* work = static_cast<EngineWork*>(context);
        auto* run = static_cast<sqlite3_stmt*>(statement);
        if (event == SQLITE_TRACE_STMT &&
            QString::fromUtf8(sqlite3_sql(run)).contains(QLatin1String("Tbl_Bild")))
            ++work->statements;
        // Each run's own steps: the counter starts again for the statement's next run.
        if (event == SQLITE_TRACE_PROFILE)
            work->scannedRows += sqlite3_stmt_status(run, SQLITE_STMTSTATUS_FULLSCAN_STEP, 1);
        return 0;
    }

    CSqliteDatabase& m_db;
};

QString MakeArchive() {
    const QString path =
        test::MakeTempFolder(QStringLiteral("filterreading")) + QStringLiteral("/archive.db");
    CArchiveSchema::CreateDatabase(path);
    auto db = CConnectionRegistry::ForPath(path);
    const char* const places[] = {"Zürich", "Bern", "Genf", "Thun"};
    db->Exec(QStringLiteral("BEGIN"));
    db->Exec(
        QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'Berge'), (2, 'Seen')"));
    db->Exec(
        QStringLiteral("INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_Name, KT_NrStichwort) "
                       "VALUES (1, 0, 0, 'Berge', 1), (2, 1, 1, 'Seen', 2)"));
    CSqliteStatement insert = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title, BI_ImportNew, BI_Kamera, "
                       "BI_DigiPixHoehe) VALUES (?, ?, ?, ?, ?, ?, ?)"));
    CSqliteStatement link = db->Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (?, ?)"));
    for (int n = 1; n <= kPictures; ++n) {
        const int nr = n * kRecordStep;
        insert.Reset();
        insert.BindInt(1, nr);
        insert.BindText(2, QStringLiteral("N%1").arg((n * 7919) % 1000, 4, 10, QLatin1Char('0')));
        insert.BindText(3, QString::fromUtf8(places[n % 4]));
        insert.BindText(4, QStringLiteral("Titel %1").arg(n % 50));
        insert.BindInt(5, n % 7 == 0 ? 1 : 0);
        insert.BindInt(6, n % 11 == 0 ? 0 : 3);
        insert.BindInt(7, n % 13 == 0 ? 480 : 1200);
        insert.Execute();
        for (const int keyword : {kKeywordA, kKeywordB}) {
            if (n % (keyword == kKeywordA ? 3 : 5) != 0) continue;
            link.Reset();
            link.BindInt(1, nr);
            link.BindInt(2, keyword);
            link.Execute();
        }
    }
    db->Exec(QStringLiteral("COMMIT"));
    CPictureSearchIndex::Ensure(*db);
    return path;
}

std::vector<qint32> Numbers(CSqliteDatabase& db, const QString& sql) {
    std::vector<qint32> numbers;
    CSqliteStatement statement = db.Prepare(sql);
    while (statement.Step()) numbers.push_back(static_cast<qint32>(statement.ColumnInt64(0)));
    return numbers;
}

// Every kind of search that becomes the picture window's list, read as the window reads it: by its plan,
// then by the filter's reading or by one statement. A filter read by ranges reads a row of the archive once
// at most, not the whole filter again in every range; a filter the ranges do not suit is read once; the look
// for one picture of the list (go to a number while the list is read) reads no table whole.
TEST(PictureFilterReading, EveryKindOfSearchReadsTheArchiveOnce) {
    const QString path = MakeArchive();
    auto shared = CConnectionRegistry::ForPath(path);
    const auto keyword = [](int number, int relation) {
        return CSearchCriterion{7, 0, number, {}, relation};
    };
    const auto text = [](int type, const char* value, int relation) {
        return CSearchCriterion{type, 0, -1, QString::fromUtf8(value), relation};
    };
    const CSearchCriteria criteria(path, 1);
    CSearchProfiles profiles(path);
    profiles.Save(QStringLiteral("Gespeichert"),
                  {CSearchCriterion{24, 0, -1, QStringLiteral("480"), 1}, text(14, "ern", 1)});

    const auto quick = [&path](const char* term) {
        QString sql;
        COpSearchBase(path).BuildSql(QString::fromUtf8(term), sql);
        return sql;
    };
    const auto hierarchy = [&path](qint32 node) {
        COpSearchHierarchy search(path);
        search.SetNode(node);
        QString sql;
        search.BuildSql(sql);
        return sql;
    };
    struct Case {
        const char* name;
        QString base;
        ListPlan plan;
    };
    const Case cases[] = {
        {"quick search, one character", quick("ü"), ListPlan::FilterInRanges},
        {"quick search through its index", quick("titel 1"), ListPlan::Filter},
        // An archive of an earlier version has no search index.
        {"quick search finding a keyword, no index",
         COpSearchBase::Statement(QStringLiteral("seen"), {kKeywordB}, false), ListPlan::FilterInRanges},
        {"hierarchy", hierarchy(2), ListPlan::Filter},
        {"professional search",
         criteria
             .BuildSql({keyword(kKeywordA, 2), keyword(kKeywordB, 1), text(14, "bern", 1),
                        CSearchCriterion{4, 0, 0, {}, 1}})
             .sql,
         ListPlan::FilterInRanges},
        {"saved search", criteria.BuildSql(*profiles.Load(QStringLiteral("Gespeichert"))).sql,
         ListPlan::FilterInRanges},
        {"new pictures", QString::fromLatin1(kNewPicturesQuery), ListPlan::Statement},
        {"all pictures", QString(), ListPlan::Statement},
    };
    const QString byNumber = WithTieBreak(QStringLiteral("Tbl_Bild.BI_Nummer"));
    const QString numbers = QStringLiteral("Tbl_Bild.BI_Nr ");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString base = EffectiveBaseQuery(c.base);
        const std::vector<qint32> expected = Numbers(*shared, BuildListSql(base, numbers, byNumber));
        ASSERT_FALSE(expected.empty());
        const ListPlan plan = ChooseListPlan(*shared, base, byNumber, kShortRows);
        EXPECT_EQ(plan, c.plan);

        CSqliteDatabase db(path, CSqliteDatabase::OpenMode::ReadOnly);
        CSqliteDatabase orderDb(path, CSqliteDatabase::OpenMode::ReadOnly);
        std::vector<qint32> found;
        int statements = 0;
        qint64 scannedRows = 0;
        {
            EngineWork work(db);
            EngineWork orderWork(orderDb);
            if (plan == ListPlan::Statement) {
                found = Numbers(db, BuildListSql(base, numbers, byNumber));
            } else {
                CPictureFilter filter(db, BuildFilterSql(base), plan == ListPlan::FilterInRanges, byNumber,
                                      &orderDb);
                filter.Start({});
                found = filter.TakeRows();
            }
            statements = work.statements + orderWork.statements;
            scannedRows = work.scannedRows + orderWork.scannedRows;
        }
        EXPECT_EQ(found, expected);
        EXPECT_LE(scannedRows, 2 * kPictures) << statements << " statements";
        // The ranges, their bounds and the order; or the filter and the order.
        EXPECT_LE(statements, plan == ListPlan::FilterInRanges ? kRanges + 2 : 2);

        // Go to the number of a listed picture while the list is still read.
        EngineWork work(db);
        CSqliteStatement holds = db.Prepare(BuildHoldsSql(base));
        holds.BindInt(1, expected.back());
        EXPECT_TRUE(holds.Step());
        holds.Reset();
        holds.BindInt(1, expected.back() + 1);
        EXPECT_FALSE(holds.Step());
        EXPECT_EQ(work.scannedRows, 0);
    }
}

}  // namespace
}  // namespace zv
