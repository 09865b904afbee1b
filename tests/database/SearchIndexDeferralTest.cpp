#include <gtest/gtest.h>

#include <QStringList>
#include <vector>

#include "ArchiveFixture.h"
#include "CDbException.h"
#include "CPictureSearchIndex.h"
#include "CSearchIndexDeferral.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {
namespace {

// An archive with the quick search's index and 40 pictures with texts.
class SearchIndexDeferralTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_db = std::make_unique<CSqliteDatabase>(test::NewArchive(QStringLiteral("deferral.db")));
        ASSERT_TRUE(CPictureSearchIndex::Exists(*m_db));
        m_db->Exec(QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40) "
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title, BI_Beschreibung) "
            "SELECT i, printf('N-%03d', i), 'Zürich ' || i, 'Titel ' || i, 'Straße ' || i FROM n;"));
    }

    // The index's rows, one text per picture in record order.
    QString IndexRows() const {
        return m_db
            ->QueryValue(
                QStringLiteral("SELECT group_concat(r, ';') FROM (SELECT rowid || ':' || Ort || '|' || "
                               "Nummer || '|' || Title || '|' || Beschreibung AS r FROM Zv_SearchText "
                               "ORDER BY rowid)"))
            .toString();
    }
    // The rows the index holds when it follows the pictures as they stand.
    QString FollowingRows() const {
        return m_db
            ->QueryValue(QStringLiteral(
                "SELECT group_concat(r, ';') FROM (SELECT BI_Nr || ':' || zvfold2(BI_Ort2) || '|' || "
                "zvfold2(BI_Nummer) || '|' || zvfold2(BI_Title) || '|' || zvfold2(BI_Beschreibung) AS r "
                "FROM Tbl_Bild ORDER BY BI_Nr)"))
            .toString();
    }
    // The index's own settings.
    QString Settings() const {
        return m_db
            ->QueryValue(QStringLiteral("SELECT group_concat(k || '=' || v, ';') FROM (SELECT k, v FROM "
                                        "Zv_SearchText_config ORDER BY k)"))
            .toString();
    }
    int Triggers() const {
        return m_db
            ->QueryValue(QStringLiteral(
                "SELECT COUNT(*) FROM sqlite_master WHERE type = 'trigger' AND name LIKE 'Zv_SearchText_%'"))
            .toInt();
    }
    // Writes and deletes pictures one statement each, as a run does, noting them.
    void Change(CSearchIndexDeferral& deferral, const std::vector<int>& updated,
                const std::vector<int>& deleted) {
        CSqliteStatement update = m_db->Prepare(QStringLiteral(
            "UPDATE Tbl_Bild SET BI_Ort2 = 'Öhningen', BI_Title = BI_Title || ' neu' WHERE BI_Nr = ?"));
        for (int nr : updated) {
            update.Reset();
            update.BindInt(1, nr);
            update.Execute();
            deferral.Note(nr);
        }
        CSqliteStatement remove = m_db->Prepare(QStringLiteral("DELETE FROM Tbl_Bild WHERE BI_Nr = ?"));
        for (int nr : deleted) {
            remove.Reset();
            remove.BindInt(1, nr);
            remove.Execute();
            deferral.Note(nr);
        }
    }

    std::unique_ptr<CSqliteDatabase> m_db;
};

// The index after a run follows the pictures as its triggers would have kept it, whatever the order of
// the writes; afterwards the triggers follow single writes again.
TEST_F(SearchIndexDeferralTest, TheIndexFollowsTheRunOnceAtItsEnd) {
    struct Case {
        const char* what;
        std::vector<int> updated;
        std::vector<int> deleted;
    };
    const Case cases[] = {
        {"scattered writes, one twice", {31, 4, 17, 4, 40, 1}, {}},
        {"deletes", {}, {12, 2, 39}},
        {"writes and deletes of the same pictures", {7, 8, 9}, {8, 30}},
        {"a picture that does not exist", {99}, {98}},
        {"most pictures: the index filled anew", {1, 3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 25}, {27, 29}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        CSqliteTransaction transaction(*m_db);
        CSearchIndexDeferral deferral(*m_db);
        EXPECT_EQ(Triggers(), 1) << c.what;  // only the one for new pictures stays
        Change(deferral, c.updated, c.deleted);
        deferral.Finish();
        transaction.Commit();
        EXPECT_EQ(Triggers(), 3) << c.what;
        EXPECT_EQ(IndexRows(), FollowingRows()) << c.what;
    }
    m_db->Exec(QStringLiteral(
        "UPDATE Tbl_Bild SET BI_Title = 'Möwe' WHERE BI_Nr = 5; DELETE FROM Tbl_Bild WHERE BI_Nr = 6"));
    EXPECT_EQ(IndexRows(), FollowingRows());
    EXPECT_EQ(
        m_db->QueryValue(QStringLiteral("SELECT rowid FROM Zv_SearchText WHERE Zv_SearchText MATCH 'möwe'"))
            .toInt(),
        5);
}

// A run that adds pictures puts off the trigger of new pictures too: at its end the index holds the new
// ones, also those written again or deleted later in the run, as the triggers would have made it, and its
// settings are as before (it may hold more pending rows while it adds them).
TEST_F(SearchIndexDeferralTest, NewPicturesAreIndexedOnceAtTheEnd) {
    struct Case {
        const char* what;
        int added;  // pictures 41, 42, ... added
        std::vector<int> updated;
        std::vector<int> deleted;
    };
    const Case cases[] = {
        {"a few added", 3, {}, {}},
        {"added, then written again and deleted", 4, {42, 7, 44}, {43}},
        {"more added than stored: the changed ones make the index anew",
         60,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27},
         {}},
    };
    int next = 41;
    const QString settings = Settings();
    for (const Case& c : cases) {
        CSqliteTransaction transaction(*m_db);
        CSearchIndexDeferral deferral(*m_db, true);
        EXPECT_EQ(Triggers(), 0) << c.what;
        CSqliteStatement add = m_db->Prepare(QStringLiteral(
            "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title) VALUES (?, printf('N-%03d', ?1), "
            "'Köln', 'Neu ' || ?1)"));
        const int first = next;
        for (int k = 0; k < c.added; ++k) {
            add.Reset();
            add.BindInt(1, next);
            add.Execute();
            deferral.NoteNew(next++);
        }
        std::vector<int> updated;
        std::vector<int> deleted;
        for (int nr : c.updated) updated.push_back(nr > 40 ? nr - 41 + first : nr);
        for (int nr : c.deleted) deleted.push_back(nr > 40 ? nr - 41 + first : nr);
        Change(deferral, updated, deleted);
        deferral.Finish();
        transaction.Commit();
        EXPECT_EQ(Triggers(), 3) << c.what;
        EXPECT_EQ(IndexRows(), FollowingRows()) << c.what;
        EXPECT_EQ(Settings(), settings) << c.what;
    }
    m_db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title) VALUES (500, 'X', 'Möwe')"));
    EXPECT_EQ(IndexRows(), FollowingRows());

    // A setting of the index's own is kept too.
    m_db->Exec(
        QStringLiteral("INSERT INTO Zv_SearchText (Zv_SearchText, rank) VALUES ('hashsize', 2097152)"));
    const QString own = Settings();
    ASSERT_TRUE(own.contains(QStringLiteral("hashsize=2097152")));
    CSqliteTransaction transaction(*m_db);
    CSearchIndexDeferral deferral(*m_db, true);
    m_db->Exec(
        QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title) VALUES (501, 'Y', 'Kiebitz')"));
    deferral.NoteNew(501);
    deferral.Finish();
    transaction.Commit();
    EXPECT_EQ(Settings(), own);
    EXPECT_EQ(IndexRows(), FollowingRows());
}

// A long run brings the index up to date in parts and lets the caller in between, whether it changed a
// few hundred pictures or most of them.
TEST_F(SearchIndexDeferralTest, ALongRunLetsTheCallerInBetweenItsParts) {
    m_db->Exec(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 41 UNION ALL SELECT i + 1 FROM n WHERE i < 5000) "
                       "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Title) SELECT i, printf('N-%04d', i), "
                       "'Titel ' || i FROM n;"));
    struct Case {
        const char* what;
        int first;
        int count;
        int calls;  // of between
    };
    const Case cases[] = {
        {"a few hundred pictures", 100, 1100, 2},
        {"most pictures", 1, 4000, 2},
        {"a handful", 10, 20, 0},
    };
    for (const Case& c : cases) {
        std::vector<int> updated;
        for (int nr = c.first + c.count - 1; nr >= c.first; --nr) updated.push_back(nr);
        int calls = 0;
        CSqliteTransaction transaction(*m_db);
        CSearchIndexDeferral deferral(*m_db);
        Change(deferral, updated, {c.first + 1});
        deferral.Finish([&calls] { ++calls; });
        transaction.Commit();
        EXPECT_EQ(calls, c.calls) << c.what;
        EXPECT_EQ(IndexRows(), FollowingRows()) << c.what;
        EXPECT_EQ(Triggers(), 3) << c.what;
        // The index's own check: its terms agree with its rows, also after it was emptied in parts.
        EXPECT_NO_THROW(m_db->Exec(
            QStringLiteral("INSERT INTO Zv_SearchText (Zv_SearchText, rank) VALUES ('integrity-check', 1)")))
            << c.what;
        EXPECT_EQ(m_db->QueryValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"))
            << c.what;
    }
}

// An index too large to empty in one part: the old rows go in parts with the caller let in between
// (beside the parts that fill it), and the index made anew is whole and follows the pictures.
TEST_F(SearchIndexDeferralTest, ALargeIndexIsEmptiedInParts) {
    m_db->Exec(QStringLiteral(
        "WITH RECURSIVE n(i) AS (SELECT 41 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_Ort2, BI_Title) SELECT i, printf('N-%05d', "
        "i), 'Ort ' || (i % 977), 'Titel ' || i FROM n;"));
    std::vector<int> updated;
    for (int nr = 30000; nr >= 1; --nr) updated.push_back(nr);
    int calls = 0;
    CSqliteTransaction transaction(*m_db);
    CSearchIndexDeferral deferral(*m_db);
    Change(deferral, updated, {7});
    deferral.Finish([&calls] { ++calls; });
    transaction.Commit();
    // 39,999 pictures fill 20 parts; the 40,000 old rows of the index's text alone take two.
    EXPECT_GE(calls, 20);
    EXPECT_EQ(IndexRows(), FollowingRows());
    EXPECT_NO_THROW(m_db->Exec(
        QStringLiteral("INSERT INTO Zv_SearchText (Zv_SearchText, rank) VALUES ('integrity-check', 1)")));
    EXPECT_EQ(m_db->QueryValue(QStringLiteral("PRAGMA integrity_check")).toString(), QStringLiteral("ok"));
    EXPECT_EQ(m_db->QueryValue(QStringLiteral(
                                   "SELECT COUNT(*) FROM Zv_SearchText WHERE Zv_SearchText MATCH 'hningen'"))
                  .toInt(),
              29999);
}

// A run that fails rolls back its writes, the dropped triggers and the index alike.
TEST_F(SearchIndexDeferralTest, AFailedRunLeavesIndexAndTriggersAsTheyWere) {
    const QString before = IndexRows();
    try {
        CSqliteTransaction transaction(*m_db);
        CSearchIndexDeferral deferral(*m_db);
        Change(deferral, {3, 20}, {21});
        m_db->Exec(QStringLiteral("INSERT INTO Tbl_Missing VALUES (1)"));
        deferral.Finish();
        transaction.Commit();
        FAIL() << "the run did not fail";
    } catch (const CDbException&) {
    }
    EXPECT_EQ(Triggers(), 3);
    EXPECT_EQ(IndexRows(), before);
    EXPECT_EQ(IndexRows(), FollowingRows());
}

// Without the index a run writes its pictures and makes nothing.
TEST_F(SearchIndexDeferralTest, AnArchiveWithoutTheIndexStaysWithout) {
    CPictureSearchIndex::Drop(*m_db);
    CSqliteTransaction transaction(*m_db);
    CSearchIndexDeferral deferral(*m_db);
    Change(deferral, {1, 2}, {3});
    deferral.Finish();
    transaction.Commit();
    EXPECT_FALSE(CPictureSearchIndex::Exists(*m_db));
    EXPECT_EQ(Triggers(), 0);
    EXPECT_EQ(
        m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Ort2 = 'Öhningen'")).toInt(),
        2);
}

}  // namespace
}  // namespace zv
