#include <gtest/gtest.h>

#include <QSet>
#include <algorithm>
#include <numeric>

#include "ArchiveFixture.h"
#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "COpSearchBase.h"
#include "COpSearchHierarchy.h"
#include "CPictureSearchIndex.h"
#include "CSqliteDatabase.h"

namespace zv {
namespace {

// Runs a statement as the picture window does: the first "%s" becomes the column list.
QSet<qint64> Hits(const QString& path, QString statement) {
    statement.replace(statement.indexOf(QStringLiteral("%s")), 2, QStringLiteral("Tbl_Bild.BI_Nr"));
    CSqliteStatement select = CConnectionRegistry::ForPath(path)->Prepare(statement);
    QSet<qint64> hits;
    while (select.Step()) hits.insert(select.ColumnInt64(0));
    return hits;
}

QSet<qint64> Set(std::initializer_list<qint64> numbers) {
    return QSet<qint64>(numbers.begin(), numbers.end());
}

QString QuickSql(const QString& path, const QString& text) {
    QString sql;
    COpSearchBase(path).BuildSql(text, sql);
    return sql;
}

TEST(QuickSearchSql, StatementTexts) {
    const QString like = QStringLiteral("LIKE '%%1%' ESCAPE '\\')");
    const auto texts = [&](const QString& t) {
        const QString l = like.arg(t);
        return QStringLiteral(
                   "(((Tbl_Bild.BI_Ort2) %1 OR ((Tbl_Bild.BI_Nummer) %1 OR ((Tbl_Bild.BI_Title) %1 "
                   "OR ((Tbl_Bild.BI_Beschreibung) %1)")
            .arg(l);
    };
    const QString head = QStringLiteral("SELECT DISTINCT %s FROM Tbl_Bild WHERE (");
    const struct {
        QString text;
        std::vector<qint32> keywords;
        bool withIndex;
        QString expected;
    } cases[] = {
        // Two characters: the four text conditions alone, no index.
        {QStringLiteral("ab"), {}, true, head + texts(QStringLiteral("ab")) + QStringLiteral(") ")},
        // Apostrophe doubled in every pattern; every keyword found is a link condition.
        {QStringLiteral("O'Hara"),
         {3, 7},
         false,
         head + texts(QStringLiteral("O''Hara")) +
             QStringLiteral(" OR Tbl_Bild.BI_Nr IN (SELECT LBS_BildNr FROM Tbl_LnkBildStichwort WHERE "
                            "LBS_StichwortNr IN (3,7))) ")},
        // The user's wildcards mean themselves: "%", "_" and "\" escaped; "*", "?", "#", "[" as typed.
        {QStringLiteral("5%_*?#[\\"),
         {},
         false,
         head + texts(QStringLiteral("5\\%\\_*?#[\\\\")) + QStringLiteral(") ")},
        // With the index: the folded text as one phrase narrows the candidates, "\"" doubled inside it.
        {QStringLiteral("ÄR\"ger'"),
         {},
         true,
         head +
             QStringLiteral("(Tbl_Bild.BI_Nr IN (SELECT rowid FROM Zv_SearchText WHERE Zv_SearchText MATCH "
                            "'\"är\"\"ger''\"') AND ") +
             texts(QStringLiteral("ÄR\"ger''")) + QStringLiteral(")) ")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(COpSearchBase::Statement(c.text, c.keywords, c.withIndex), c.expected)
            << c.text.toStdString();
}

// Pictures, keywords and aliases of the search cases.
QString SearchArchive() {
    const QString path = test::NewArchive(QStringLiteral("search.db"));
    CConnectionRegistry::ForPath(path)->Exec(QStringLiteral(R"(
INSERT INTO Tbl_Bild (BI_Nr, BI_Ort2, BI_Nummer, BI_Title, BI_Beschreibung) VALUES
  (1, 'Berlin', 'A-001', 'Hafen', 'großer ÄRGER heute'),
  (2, 'München', 'B-002', 'Rabatt 50% heute', 'a_b'),
  (3, 'Köln', 'C-003', 'O''Brien', 'Stern*Bild [x]'),
  (4, '', 'D-004', '', ''),
  (5, '', 'E-005', '', ''),
  (6, 'Dorf', 'F-006', '500 Euro', 'axb');
INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (1, 'HAFENKRAN'), (2, 'Anlegestelle'), (3, 'Ärgernis');
INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (1, 'Kaimauer');
INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (1, 2);
INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (4, 1), (5, 2), (6, 3);
)"));
    return path;
}

// The same hits with the index and with the scan, for frequent, rare, short and special terms.
TEST(QuickSearchSql, HitsWithAndWithoutTheIndex) {
    const QString path = SearchArchive();
    ASSERT_TRUE(CPictureSearchIndex::Exists(*CConnectionRegistry::ForPath(path)));
    const struct {
        const char* text;
        QSet<qint64> hits;
    } cases[] = {
        {"berlin", Set({1})},    // place, other case
        {"b-002", Set({2})},     // number
        {"hafen", Set({1, 4})},  // title, and the keyword HAFENKRAN of a picture without texts
        {"ärger", Set({1, 6})},  // umlaut in other case; the keyword Ärgernis
        {"grosser", Set({1})},   // "ß" as "ss", in every spelling
        {"GROSSER", Set({1})},
        {"GROẞER", Set({1})},
        {"großer", Set({1})},
        {"kai", Set({5})},            // alias of Anlegestelle
        {"o'brien", Set({3})},        // apostrophe
        {"50%", Set({2})},            // "%" literal: "500" is no hit
        {"a_b", Set({2})},            // "_" literal: "axb" is no hit
        {"*", Set({3})},              // "*" literal
        {"[x]", Set({3})},            // "[" literal
        {"heute", Set({1, 2})},       // frequent
        {"xyzzy", Set({})},           // rare
        {"ö", Set({3})},              // one character
        {"ln", Set({3})},             // two characters
        {"e", Set({1, 2, 3, 5, 6})},  // one letter, in most texts
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        const std::vector<qint32> keywords = COpSearchBase(path).CollectKeywords(text);
        EXPECT_EQ(Hits(path, COpSearchBase::Statement(text, keywords, true)), c.hits) << c.text;
        EXPECT_EQ(Hits(path, COpSearchBase::Statement(text, keywords, false)), c.hits) << c.text;
        EXPECT_EQ(Hits(path, QuickSql(path, text)), c.hits) << c.text;
    }
}

TEST(QuickSearchSql, EveryMatchingKeywordCounts) {
    const QString path = test::NewArchive(QStringLiteral("many.db"));
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(path);
    for (int i = 1; i <= 35; ++i) {
        db.Exec(
            QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (%1, 'N%1');"
                           "INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (%1, 'Tier %1');"
                           "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES (%1, %1);")
                .arg(i));
    }
    // An alias of a keyword found by name adds it no second time.
    db.Exec(
        QStringLiteral("INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (1, 'TIERISCH');"
                       "INSERT INTO Tbl_LnkStichwortAlias (LSA_NrAlias, LSA_NrStichwort) VALUES (1, 4);"));
    const std::vector<qint32> keywords = COpSearchBase(path).CollectKeywords(QStringLiteral("tier"));
    std::vector<qint32> expected(35);
    std::iota(expected.begin(), expected.end(), 1);
    EXPECT_EQ(keywords, expected);
    EXPECT_EQ(Hits(path, QuickSql(path, QStringLiteral("tier"))).size(), 35);
}

// Inserts, updates and deletes of pictures reach the index; an archive without it gets it back.
TEST(QuickSearchSql, IndexFollowsThePicturesAndComesBackWhenMissing) {
    const QString path = SearchArchive();
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(path);
    const auto find = [&](const char* text) {
        return Hits(path, COpSearchBase::Statement(QString::fromUtf8(text), {}, true));
    };
    db.Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Title) VALUES (7, 'Leuchtturm')"));
    EXPECT_EQ(find("LEUCHT"), Set({7}));
    db.Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = 'Möwe' WHERE BI_Nr = 7"));
    EXPECT_EQ(find("leucht"), Set({}));
    EXPECT_EQ(find("MÖWE"), Set({7}));
    db.Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Nr = 8 WHERE BI_Nr = 7"));
    EXPECT_EQ(find("möwe"), Set({8}));
    db.Exec(QStringLiteral("DELETE FROM Tbl_Bild WHERE BI_Nr = 8"));
    EXPECT_EQ(find("möwe"), Set({}));
    EXPECT_EQ(db.QueryValue(QStringLiteral("SELECT COUNT(*) FROM Zv_SearchText")).toInt(), 6);

    // An archive made without the index (or restored by a build that dropped it).
    CPictureSearchIndex::Drop(db);
    EXPECT_FALSE(CPictureSearchIndex::Exists(db));
    db.Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Title) VALUES (9, 'Möwenschiss')"));
    EXPECT_EQ(Hits(path, QuickSql(path, QStringLiteral("möwe"))), Set({9}));
    CArchiveSchema::AddMissingIndexes(db);
    ASSERT_TRUE(CPictureSearchIndex::Exists(db));
    EXPECT_EQ(find("möwe"), Set({9}));
    EXPECT_EQ(find("heute"), Set({1, 2}));
}

// An archive whose index was folded before "ß" became "ss" gets it made anew on opening.
TEST(QuickSearchSql, AnIndexFoldedTheOlderWayIsMadeAnew) {
    const QString path = SearchArchive();
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(path);
    CPictureSearchIndex::Drop(db);
    db.Exec(QStringLiteral(
        "CREATE VIRTUAL TABLE Zv_SearchText USING fts5(Ort, Nummer, Title, Beschreibung, "
        "tokenize = 'trigram case_sensitive 1', columnsize = 0);"
        "CREATE TRIGGER Zv_SearchText_Insert AFTER INSERT ON Tbl_Bild BEGIN "
        "INSERT INTO Zv_SearchText (rowid, Title) VALUES (new.BI_Nr, zvfold(new.BI_Title)); END;"
        "INSERT INTO Zv_SearchText (rowid, Beschreibung) VALUES (1, 'großer ärger heute');"));
    CArchiveSchema::AddMissingIndexes(db);
    EXPECT_EQ(Hits(path, COpSearchBase::Statement(QStringLiteral("grosser"), {}, true)), Set({1}));
    EXPECT_EQ(Hits(path, COpSearchBase::Statement(QStringLiteral("heute"), {}, true)), Set({1, 2}));
    // Made once: a second opening keeps it.
    db.Exec(QStringLiteral("DELETE FROM Zv_SearchText WHERE rowid = 2"));
    CArchiveSchema::AddMissingIndexes(db);
    EXPECT_EQ(Hits(path, COpSearchBase::Statement(QStringLiteral("heute"), {}, true)), Set({1}));
}

TEST(HierarchySearchSql, StatementTexts) {
    EXPECT_EQ(COpSearchHierarchy::Statement({}), QStringLiteral("SELECT %s FROM Tbl_Bild "));
    EXPECT_EQ(
        COpSearchHierarchy::Statement({12}),
        QStringLiteral(
            "SELECT DISTINCT %s FROM Tbl_Bild INNER JOIN Tbl_LnkBildStichwort ON Tbl_Bild.BI_Nr = "
            "Tbl_LnkBildStichwort.LBS_BildNr\r\nWHERE (((Tbl_LnkBildStichwort.LBS_StichwortNr) = 12))"));
    EXPECT_EQ(COpSearchHierarchy::Statement({12, 3}),
              QStringLiteral(
                  "SELECT DISTINCT %s FROM (Tbl_Bild INNER JOIN Tbl_LnkBildStichwort ON Tbl_Bild.BI_Nr = "
                  "Tbl_LnkBildStichwort.LBS_BildNr) INNER JOIN Tbl_LnkBildStichwort AS "
                  "Tbl_LnkBildStichwort_1 ON Tbl_LnkBildStichwort.LBS_BildNr = "
                  "Tbl_LnkBildStichwort_1.LBS_BildNr\r\nWHERE (((Tbl_LnkBildStichwort.LBS_StichwortNr) "
                  "= 12)) AND (((Tbl_LnkBildStichwort_1.LBS_StichwortNr) = 3))"));
}

TEST(HierarchySearchSql, PathsOfTheTree) {
    const QString path = test::NewArchive(QStringLiteral("tree.db"));
    CSqliteDatabase& db = *CConnectionRegistry::ForPath(path);
    // 1 (10) > 2 (text) > 3 (12) > 6 (13); 4 (text) > 5 (text); 7 and 8 a cycle of keyword nodes.
    db.Exec(QStringLiteral(R"(
INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_NrStichwort) VALUES
  (1, 0, 10), (2, 1, -1), (3, 2, 12), (6, 3, 13), (4, 0, -1), (5, 4, -1), (7, 8, 20), (8, 7, 21);
INSERT INTO Tbl_Bild (BI_Nr) VALUES (1), (2), (3);
INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr) VALUES
  (1, 10), (1, 12), (1, 13), (2, 12), (2, 13), (3, 10);
)"));
    const struct {
        qint32 node;
        std::vector<qint32> keywords;
        QSet<qint64> hits;
    } cases[] = {
        {1, {10}, Set({1, 3})},       // m = 1
        {3, {12, 10}, Set({1})},      // m = 2 through a text node
        {6, {13, 12, 10}, Set({1})},  // m = 3
        {5, {}, Set({1, 2, 3})},      // text nodes only: every picture
        {99, {}, Set({1, 2, 3})},     // no such node
    };
    for (const auto& c : cases) {
        COpSearchHierarchy op(path);
        op.SetNode(c.node);
        EXPECT_EQ(op.PathKeywords(), c.keywords) << c.node;
        QString sql = QStringLiteral("old");
        op.BuildSql(sql);
        EXPECT_EQ(Hits(path, sql), c.hits) << c.node;
    }
    COpSearchHierarchy cycle(path);
    cycle.SetNode(7);
    const std::vector<qint32> walked = cycle.PathKeywords();
    EXPECT_EQ(walked.size(), 20u);
    EXPECT_EQ(walked.front(), 20);

    // A path of 25 keyword nodes: the node and its 19 nearest keyword ancestors.
    for (int i = 101; i <= 125; ++i)
        db.Exec(QStringLiteral(
                    "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_NrStichwort) VALUES (%1, %2, %1)")
                    .arg(i)
                    .arg(i == 101 ? 0 : i - 1));
    COpSearchHierarchy deep(path);
    deep.SetNode(125);
    std::vector<qint32> expected;
    for (int i = 125; i > 105; --i) expected.push_back(i);
    EXPECT_EQ(deep.PathKeywords(), expected);
}

}  // namespace
}  // namespace zv
