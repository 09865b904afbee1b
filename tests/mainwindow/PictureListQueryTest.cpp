/*
 * Checks the functions that turn a search into the SQL of the picture list, mostly by comparing
 * finished texts. EffectiveBaseQuery supplies a base for an empty search, BuildListSql puts the
 * columns in place of the %s and adds the order, and BuildCountSql wraps the same base for
 * counting. WithTieBreak and SplitQuery prepare an order and a condition for statements that read
 * only some of the rows. ChooseListPlan decides how a search is run; its test alone needs a real
 * archive, filled with forty pictures.
 */
#include <gtest/gtest.h>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpSearchBase.h"
#include "CPictureSearchIndex.h"
#include "CSqliteDatabase.h"
#include "PictureListQuery.h"
#include "QueryParts.h"
#include "TestFiles.h"

namespace zv {
namespace {

// The blank at the end is kept by the builders. The base has a blank of its own after %s, so the
// expected statements show two blanks before FROM.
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
    // Compared as std::string, so that a mismatch is printed as readable text.
    for (const Case& c : cases) {
        EXPECT_EQ(BuildListSql(c.base, kSelect, kOrder).toStdString(), c.expected.toStdString());
    }
}

TEST(PictureListQuery, CountAndTieBreakForTheLastRows) {
    // The whole base becomes an inner SELECT, so its WHERE needs no changes, and no ORDER BY is
    // added because a count does not depend on it.
    EXPECT_EQ(BuildCountSql(QString::fromLatin1(kNewPicturesQuery), QStringLiteral("Tbl_Bild.BI_Nr ")),
              QStringLiteral("SELECT COUNT(*) FROM (SELECT Tbl_Bild.BI_Nr  FROM Tbl_Bild WHERE "
                             "(((Tbl_Bild.BI_ImportNew)=TRUE)) );"));
    struct Case {
        QString orderBy;
        QString expected;
    };
    // Rows with equal sort values have no fixed order in SQL, so the unique BI_Nr is added as the
    // last term and takes the direction of the term before it. BI_Descender must not count as
    // DESC: the direction is a word of its own, not a part of a name. An empty order stays empty.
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

// A query is taken apart at its own clauses only: words inside brackets, quoted texts, quoted names and
// comments do not count; what cannot take a further condition beside its own has no parts.
TEST(PictureListQuery, AQueryIsTakenApartAtItsOwnClauses) {
    struct Case {
        const char* sql;
        // False means that SplitQuery returns no parts; the fields after this one are then not
        // compared.
        bool split;
        bool distinct;
        const char* tables;
        // The text after WHERE without the closing semicolon and the blanks around it, or empty if
        // the query has no WHERE.
        const char* condition;
    };
    // Clause words are found in either case and across line breaks. In 'it''s (' the doubled quote
    // does not end the text, so the bracket behind it is still part of the text and is not counted
    // as open.
    const Case cases[] = {
        {"SELECT Tbl_Bild.BI_Nr FROM Tbl_Bild ", true, false, "Tbl_Bild", ""},
        {"select distinct BI_Nr from Tbl_Bild \r\nwhere (a = 1) OR b = 2;", true, true, "Tbl_Bild",
         "(a = 1) OR b = 2"},
        {"SELECT DISTINCT Tbl_Bild.BI_Nr FROM (Tbl_Bild INNER JOIN L ON Tbl_Bild.BI_Nr = L.N) INNER JOIN L "
         "AS "
         "L_1 ON L.N = L_1.N\r\nWHERE (((L.K) = 2)) AND (((L_1.K) = 1))",
         true, true, "(Tbl_Bild INNER JOIN L ON Tbl_Bild.BI_Nr = L.N) INNER JOIN L AS L_1 ON L.N = L_1.N",
         "(((L.K) = 2)) AND (((L_1.K) = 1))"},
        // Clause words inside texts, names, brackets and comments.
        {"SELECT BI_Nr FROM Tbl_Bild WHERE BI_Title = ' where x order by y; ' AND \"group\" = 1 AND [limit] "
         "= 2 -- union\n AND BI_Nr IN (SELECT n FROM t WHERE k = 1 ORDER BY n LIMIT 3) /* having */",
         true, false, "Tbl_Bild",
         "BI_Title = ' where x order by y; ' AND \"group\" = 1 AND [limit] = 2 -- union\n AND BI_Nr IN "
         "(SELECT n "
         "FROM t WHERE k = 1 ORDER BY n LIMIT 3) /* having */"},
        {"SELECT BI_Nr FROM Tbl_Bild WHERE BI_Title = 'it''s (' ", true, false, "Tbl_Bild",
         "BI_Title = 'it''s ('"},
        // Whatever a further condition would change or break.
        {"SELECT BI_Nr FROM Tbl_Bild WHERE a = 1 ORDER BY BI_Nummer", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild WHERE a = 1 LIMIT 5", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild UNION SELECT BI_Nr FROM Tbl_Bild", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild GROUP BY BI_Nummer", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr > ?", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild WHERE BI_Nr > :first", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild WHERE (a = 1", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild WHERE a = 'open", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild WHERE a = 1; DELETE FROM Tbl_Bild", false, false, "", ""},
        {"WITH x AS (SELECT 1) SELECT BI_Nr FROM Tbl_Bild", false, false, "", ""},
        {"SELECT 1", false, false, "", ""},
        {"SELECT BI_Nr FROM Tbl_Bild WHERE ", false, false, "", ""},
    };
    for (const Case& c : cases) {
        // Names the statement in every failure of this pass; the checks below would otherwise not
        // tell which case they belong to.
        SCOPED_TRACE(c.sql);
        const std::optional<QueryParts> parts = SplitQuery(QString::fromUtf8(c.sql));
        // Ends the test if a query that should split did not, so the parts are never read from an
        // empty optional.
        ASSERT_EQ(parts.has_value(), c.split);
        if (!parts) continue;
        EXPECT_EQ(parts->distinct, c.distinct);
        EXPECT_EQ(parts->tables, QString::fromUtf8(c.tables));
        EXPECT_EQ(parts->condition, QString::fromUtf8(c.condition));
    }
    const std::optional<QueryParts> search =
        SplitQuery(QStringLiteral("SELECT DISTINCT Tbl_Bild.BI_Nr FROM Tbl_Bild WHERE a = 1 OR b = 2"));
    ASSERT_TRUE(search);
    // The old condition has to be put in brackets. AND binds before OR, so without them "BI_Nr = ?
    // AND a = 1 OR b = 2" would return each picture with b = 2, whatever its number.
    EXPECT_EQ(
        search->Where(QStringLiteral("Tbl_Bild.BI_Nr = ?")),
        QStringLiteral(
            "SELECT DISTINCT Tbl_Bild.BI_Nr FROM Tbl_Bild WHERE Tbl_Bild.BI_Nr = ? AND (a = 1 OR b = 2)"));
}

TEST(PictureListQuery, EmptyBaseMeansAllPictures) {
    // The %s is left in for BuildListSql to fill, and the blank at the end lets a further clause
    // be appended directly. A base that has text comes back unchanged.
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
    // Forty rows lie above the limit of 10 used by most cases and exactly on the limit of 40 used
    // by one. arg() replaces each %1, so row 17 is 'N17' with the title 'Titel 17'. The place is
    // the same everywhere, so "ü" matches all rows.
    for (int nr = 1; nr <= 40; ++nr)
        db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title) "
                                "VALUES (%1, 'N%1', 'Zürich', 'Titel %1')")
                     .arg(nr));
    // Both orders already end in BI_Nr, the form WithTieBreak gives them.
    const QString byPlace = QStringLiteral("Tbl_Bild.BI_Ort2, Tbl_Bild.BI_Nr");
    const QString byNumber = QStringLiteral("Tbl_Bild.BI_Nummer, Tbl_Bild.BI_Nr");
    struct Case {
        const char* name;
        QString base;
        QString orderBy;
        // The number of rows up to which a table counts as short. "one character" and "a short
        // table" differ in this value only: 40 rows against 10 are read in ranges, 40 against 40
        // run as one statement.
        qint64 shortRows;
        ListPlan plan;
    };
    // The last argument of Statement tells whether the search index can be used. Even with it,
    // terms of one or two characters are read in ranges. The final case names a table that the
    // archive does not have: it must yield the plain statement and not an exception.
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
