#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CRecFilterDetail.h"
#include "CSearchCriteria.h"
#include "CSearchProfiles.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {
namespace {

std::vector<std::vector<int>> DetailRows(const QString& path) {
    CSqliteStatement select = CConnectionRegistry::ForPath(path)->Prepare(QStringLiteral(
        "SELECT FD_NrFilter, FD_NrKriterium, FD_NrObjekt FROM Tbl_FilterDetail ORDER BY 1, 2"));
    std::vector<std::vector<int>> rows;
    while (select.Step()) rows.push_back({select.ColumnInt(0), select.ColumnInt(1), select.ColumnInt(2)});
    return rows;
}

TEST(SearchProfiles, SaveReplaceDeleteKeepNumbersAndOwnRows) {
    const QString path = test::NewArchive(QStringLiteral("profiles.db"));
    CSearchProfiles profiles(path);
    const CSearchCriterion keyword{7, 0, 40000, {}, 2};
    const CSearchCriterion place{14, 0, -1, QStringLiteral("Bern"), 1};
    EXPECT_EQ(profiles.Save(QStringLiteral("Erste"), {keyword, place}), 1);
    EXPECT_EQ(profiles.Save(QStringLiteral("Zweite"), {place}), 2);
    EXPECT_EQ(profiles.Save(QStringLiteral("Dritte"), {keyword}), 3);

    // Under an existing name (in other case) the profile keeps its number and gets the new criteria only.
    EXPECT_EQ(profiles.Save(QStringLiteral("ZWEITE"), {keyword, keyword, place}), 2);
    EXPECT_EQ(profiles.Names(),
              (QStringList{QStringLiteral("Erste"), QStringLiteral("Zweite"), QStringLiteral("Dritte")}));
    EXPECT_EQ(*profiles.Load(QStringLiteral("Zweite")),
              (std::vector<CSearchCriterion>{keyword, keyword, place}));

    // A keyword number above 32767 survives, through the record class too.
    CRecFilterDetail detail(path);
    detail.Open();
    ASSERT_TRUE(detail.SeekNr(1, 0));
    EXPECT_EQ(detail.FD_NrObjekt, 40000);

    // Deleting removes exactly its own rows; the profiles numbered after it keep theirs.
    EXPECT_TRUE(profiles.Delete(QStringLiteral("Zweite")));
    EXPECT_FALSE(profiles.Delete(QStringLiteral("Zweite")));
    EXPECT_EQ(DetailRows(path), (std::vector<std::vector<int>>{{1, 0, 40000}, {1, 1, -1}, {3, 0, 40000}}));
    EXPECT_FALSE(profiles.Load(QStringLiteral("Zweite")).has_value());
    EXPECT_EQ(profiles.Save(QStringLiteral("Vierte"), {place}), 4);
}

// Stored rows are values, never SQL: a relation 0 before the last counts as "ODER", and a number text
// that is not a number refuses the search and leaves the archive as it was.
TEST(SearchProfiles, StoredRowsAreCheckedWhenSearched) {
    const QString path = test::NewArchive(QStringLiteral("stored.db"));
    const auto db = CConnectionRegistry::ForPath(path);
    db->Exec(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Ort2, BI_Brennweite) VALUES (1, 'Bern', 50), (2, 'Genf', 35)"));
    db->Exec(QStringLiteral("INSERT INTO Tbl_Filter (FI_Nummer, FI_Name) VALUES (7, 'Alt'), (8, 'Böse')"));
    db->Exec(QStringLiteral(
        "INSERT INTO Tbl_FilterDetail VALUES (7, 0, 14, 0, 'Bern', 0, 0), (7, 1, 10, 0, '35', 0, 0), "
        "(8, 0, 10, 0, '1); DELETE FROM Tbl_Bild; --', 1, 0)"));
    const CSearchProfiles profiles(path);
    const CSearchCriteria criteria(path, 1);

    const CSearchSql old = criteria.BuildSql(*profiles.Load(QStringLiteral("Alt")));
    ASSERT_FALSE(old.IsRefused());
    QString sql = old.sql;
    CSqliteStatement select = db->Prepare(sql.replace(QStringLiteral("%s"), QStringLiteral("COUNT(*)")));
    ASSERT_TRUE(select.Step());
    EXPECT_EQ(select.ColumnInt(0), 2);
    select.Reset();

    EXPECT_EQ(criteria.BuildSql(*profiles.Load(QStringLiteral("böse"))).refusedIndex, 0);
    CSqliteStatement count = db->Prepare(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild"));
    ASSERT_TRUE(count.Step());
    EXPECT_EQ(count.ColumnInt(0), 2);
}

}  // namespace
}  // namespace zv
