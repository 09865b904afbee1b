#include <gtest/gtest.h>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpSearchBase.h"
#include "CPictureSearchIndex.h"
#include "CSqliteDatabase.h"
#include "PictureListQuery.h"
#include "TestFiles.h"

namespace zv {
namespace {

const QString kSelect = QStringLiteral("Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer ");
const QString kOrder = QStringLiteral("Tbl_Bild.BI_Nummer");

TEST(PictureListQuery, CompletesTheBaseQuery) {
    struct Case {
        QString base;
        QString expected;
    };
    const Case cases[] = {
        {EffectiveBaseQuery(QString()),
         "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer  FROM Tbl_Bild ORDER BY Tbl_Bild.BI_Nummer;"},
        {QString::fromLatin1(kNewPicturesQuery),
         "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer  FROM Tbl_Bild WHERE (((Tbl_Bild.BI_ImportNew)=TRUE)) "
         "ORDER BY Tbl_Bild.BI_Nummer;"},
        // The column list ends in a blank. Only the placeholder is replaced: a percent sign in a literal
        // stays.
        {"SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Title LIKE '%s%' ",
         "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer  FROM Tbl_Bild WHERE Tbl_Bild.BI_Title LIKE '%s%' "
         "ORDER BY Tbl_Bild.BI_Nummer;"},
        {"SELECT %s FROM Tbl_Bild WHERE BI_Ort2 = '100%d' ",
         "SELECT Tbl_Bild.BI_Nr,Tbl_Bild.BI_Nummer  FROM Tbl_Bild WHERE BI_Ort2 = '100%d' "
         "ORDER BY Tbl_Bild.BI_Nummer;"},
        // Without the placeholder the text runs as it stands.
        {"SELECT Tbl_Bild.BI_Nr FROM Tbl_Bild ",
         "SELECT Tbl_Bild.BI_Nr FROM Tbl_Bild ORDER BY Tbl_Bild.BI_Nummer;"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BuildListSql(c.base, kSelect, kOrder).toStdString(), c.expected.toStdString());
    }
}

TEST(PictureListQuery, CountAndTieBreakForTheLastRows) {
    EXPECT_EQ(BuildCountSql(QString::fromLatin1(kNewPicturesQuery), QStringLiteral("Tbl_Bild.BI_Nr ")),
              QStringLiteral("SELECT COUNT(*) FROM (SELECT Tbl_Bild.BI_Nr  FROM Tbl_Bild WHERE "
                             "(((Tbl_Bild.BI_ImportNew)=TRUE)) );"));
    struct Case {
        QString orderBy;
        QString expected;
    };
    const Case cases[] = {
        {"Tbl_Bild.BI_Ort2", "Tbl_Bild.BI_Ort2, Tbl_Bild.BI_Nr"},
        {"Tbl_Bild.BI_Ort2 DESC", "Tbl_Bild.BI_Ort2 DESC, Tbl_Bild.BI_Nr DESC"},
        // The last term decides the direction.
        {"Tbl_Bild.BI_DatumCr DESC, Tbl_Bild.BI_Nummer DESC",
         "Tbl_Bild.BI_DatumCr DESC, Tbl_Bild.BI_Nummer DESC, Tbl_Bild.BI_Nr DESC"},
        {"Tbl_Bild.BI_Descender", "Tbl_Bild.BI_Descender, Tbl_Bild.BI_Nr"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(WithTieBreak(c.orderBy), c.expected) << c.orderBy.toStdString();
}

TEST(PictureListQuery, EmptyBaseMeansAllPictures) {
    EXPECT_EQ(EffectiveBaseQuery(QString()), QStringLiteral("SELECT %s FROM Tbl_Bild "));
    EXPECT_EQ(EffectiveBaseQuery(QStringLiteral("SELECT %s FROM Tbl_Bild WHERE x ")),
              QStringLiteral("SELECT %s FROM Tbl_Bild WHERE x "));
}

// The plan follows what the engine can do for the search: every row tested (short terms, no search index)
// is read by ranges, a search whose found rows would all be sorted first by its filter, a search the order's
// index answers, the whole table and the new pictures as one statement, as is every query of a short table.
TEST(PictureListQuery, ThePlanFollowsWhatTheSearchAllows) {
    const QString path = test::MakeTempFolder(QStringLiteral("plan")) + QStringLiteral("/archive.db");
    CArchiveSchema::CreateDatabase(path);
    auto db = CConnectionRegistry::ForPath(path);
    CPictureSearchIndex::Ensure(*db);
    for (int nr = 1; nr <= 40; ++nr)
        db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title) "
                                "VALUES (%1, 'N%1', 'Zürich', 'Titel %1')")
                     .arg(nr));
    const QString byPlace = QStringLiteral("Tbl_Bild.BI_Ort2, Tbl_Bild.BI_Nr");
    const QString byNumber = QStringLiteral("Tbl_Bild.BI_Nummer, Tbl_Bild.BI_Nr");
    struct Case {
        const char* name;
        QString base;
        QString orderBy;
        qint64 shortRows;
        ListPlan plan;
    };
    const Case cases[] = {
        {"one character", COpSearchBase::Statement(QStringLiteral("ü"), {}, true), byNumber, 10,
         ListPlan::FilterInRanges},
        {"two characters", COpSearchBase::Statement(QStringLiteral("ür"), {}, true), byPlace, 10,
         ListPlan::FilterInRanges},
        {"with keywords, no index", COpSearchBase::Statement(QStringLiteral("titel 17"), {3, 5}, false),
         byNumber, 10, ListPlan::FilterInRanges},
        {"through the index", COpSearchBase::Statement(QStringLiteral("titel 17"), {3}, true), byNumber, 10,
         ListPlan::Filter},
        {"a short table", COpSearchBase::Statement(QStringLiteral("ü"), {}, true), byNumber, 40,
         ListPlan::Statement},
        {"the order's index answers", QStringLiteral("SELECT %s FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr >= 20 "),
         byNumber, 10, ListPlan::Statement},
        {"all pictures", QString(), byNumber, 10, ListPlan::Statement},
        {"new pictures", QString::fromLatin1(kNewPicturesQuery), byNumber, 10, ListPlan::Statement},
        {"not a query of pictures", QStringLiteral("SELECT %s FROM Tbl_Nowhere "), byNumber, 10,
         ListPlan::Statement},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseListPlan(*db, c.base, c.orderBy, c.shortRows), c.plan) << c.name;
}

}  // namespace
}  // namespace zv
