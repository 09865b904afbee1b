/*
 * Pins down how the catalogue's recordsets match names, hand out numbers and order rows, each test
 * working on an archive it gets from test::NewArchive(). A recordset is cursor and row buffer in
 * one: AddNew, setting the fields and Update store a row, while a successful seek or find loads
 * the row into the same fields. Most tests run a list of steps against one table, so an expected
 * number depends on the rows earlier steps left behind. The matching rules differ by class, and
 * the tests hold them apart: keywords, media and folders ignore letter case, objects and accounts
 * do not.
 */
#include <gtest/gtest.h>

#include "ArchiveFixture.h"
#include "CDbException.h"
#include "CRecContent.h"
#include "CRecFolder.h"
#include "CRecKeywordTree.h"
#include "CRecMedium.h"
#include "CRecObject.h"
#include "CRecStichwort.h"
#include "CRecUser.h"
#include "CSqliteDatabase.h"

namespace zv {
namespace {

TEST(CatalogRecords, KeywordFindOrAddTrimsAndIgnoresLetterCase) {
    struct Step {
        const char* name;
        bool added;
        qint32 nr;
    };
    // Blank names add nothing and give 0. "  Baum\t" is trimmed and finds row 1. "äSTE" must match
    // "Äste", which SQLite's built-in NOCASE would miss because it folds ASCII letters only.
    // "Bäume" gets 3, so the lookups that matched used up no number.
    const Step steps[] = {
        {"   ", false, 0}, {"Baum", true, 1},  {"  Baum\t", false, 1}, {"BAUM", false, 1},
        {"Äste", true, 2}, {"äSTE", false, 2}, {"Bäume", true, 3},     {"\r\n", false, 0},
    };
    CRecStichwort rec(test::NewArchive());
    rec.Open();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        // Starting from -5 shows that the 0 expected for a blank name is really written by the
        // call and not left over.
        qint32 nr = -5;
        EXPECT_EQ(rec.FindOrAdd(QString::fromUtf8(step.name), nr), step.added);
        EXPECT_EQ(nr, step.nr);
    }
    EXPECT_EQ(rec.GetRecordCount(), 3);
    ASSERT_TRUE(rec.SeekNr(1));
    EXPECT_EQ(rec.ST_Name, QStringLiteral("Baum"));
    EXPECT_EQ(rec.GetNewNr(), 4);
    // Deletion ignores letter case as well, so this removes "Bäume", row 3. The highest number
    // left is 2, and the next one is 3 again.
    EXPECT_EQ(rec.DeleteName(QStringLiteral("bäume")), 0);
    EXPECT_EQ(rec.GetNewNr(), 3) << "the highest number is reused after its row is gone";
}

TEST(CatalogRecords, KeywordCreateTakesTheNextNumberAfterTheHighest) {
    CRecStichwort rec(test::NewArchive());
    rec.Open();
    // Create works on a database, not on a recordset. Using the recordset's own one lets the seeks
    // below see the rows it adds.
    CSqliteDatabase& db = rec.Database();
    struct Step {
        const char* name;
        bool hidden;
        qint32 nr;
    };
    // The name is written as given; a gap below the highest number is never filled, the highest is reused.
    const Step steps[] = {{"Baum", false, 1}, {" Wald ", true, 2}, {"Weg", false, 3}};
    for (const Step& step : steps)
        EXPECT_EQ(CRecStichwort::Create(db, QString::fromUtf8(step.name), step.hidden), step.nr);
    ASSERT_TRUE(rec.SeekNr(2));
    // Unlike FindOrAdd, Create does not trim: both blanks are still there.
    EXPECT_EQ(rec.ST_Name, QStringLiteral(" Wald "));
    // The hidden argument ends up in ST_New.
    EXPECT_TRUE(rec.ST_New);
    ASSERT_TRUE(rec.SeekNr(3));
    EXPECT_FALSE(rec.ST_New);
    // Only number 2 is left. Create then gives 3, one above the highest, and leaves the gap at 1
    // open; FindOrAdd goes on with 4 by the same numbering.
    db.Exec(QStringLiteral("DELETE FROM Tbl_Stichwort WHERE ST_Nummer IN (1, 3)"));
    EXPECT_EQ(CRecStichwort::Create(db, QStringLiteral("Feld")), 3);
    qint32 nr = 0;
    EXPECT_TRUE(rec.FindOrAdd(QStringLiteral("Wiese"), nr));
    EXPECT_EQ(nr, 4);
}

TEST(CatalogRecords, ObjectFindOrAddComparesNameAndTypeExactly) {
    struct Step {
        qint16 type;
        const char* name;
        bool added;
        qint16 nr;
    };
    // Name and type form the key together. " Nikon " is trimmed and finds row 1, the same name
    // under type 5 becomes row 2, and "NIKON" becomes row 3 because letter case counts here. The
    // last step must return to row 1 although row 2 bears the same name.
    const Step steps[] = {
        {4, "Nikon", true, 1}, {4, " Nikon ", false, 1}, {5, "Nikon", true, 2},
        {4, "NIKON", true, 3}, {4, "  ", false, 0},      {4, "Nikon", false, 1},
    };
    CRecObject rec(test::NewArchive());
    rec.Open();
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        qint16 nr = -5;
        EXPECT_EQ(rec.FindOrAdd(step.type, QString::fromUtf8(step.name), nr, 7), step.added);
        EXPECT_EQ(nr, step.nr);
    }
    ASSERT_TRUE(rec.SeekNr(2));
    EXPECT_EQ(rec.OB_Typ, 5);
    // The last argument of FindOrAdd, 7, is stored as the parent of the row it adds.
    EXPECT_EQ(rec.OB_Parent, 7);
    EXPECT_TRUE(rec.FindName(QStringLiteral("NIKON")));
    EXPECT_EQ(rec.OB_Nummer, 3);
    EXPECT_FALSE(rec.FindName(QStringLiteral("nikon")));
    // "NIKON" exists, but under type 4 only, so asking for type 5 must fail.
    EXPECT_FALSE(rec.FindNameType(QStringLiteral("NIKON"), 5));
}

TEST(CatalogRecords, AddRegionNumbersFromOneAndKeepsTheNameAsGiven) {
    CRecObject rec(test::NewArchive());
    rec.Open();
    EXPECT_EQ(rec.AddRegion(QStringLiteral(" Tirol "), 4), 1);
    EXPECT_EQ(rec.AddRegion(QStringLiteral("Wallis"), 5), 2);
    ASSERT_TRUE(rec.SeekNr(1));
    EXPECT_EQ(rec.OB_Name, QStringLiteral(" Tirol "));
    // AddRegion takes no type; it stores its rows under type 19 with the second argument as
    // parent.
    EXPECT_EQ(rec.OB_Typ, 19);
    EXPECT_EQ(rec.OB_Parent, 4);
}

TEST(CatalogRecords, MediumSeeksByNameIgnoringLetterCase) {
    const QString path = test::NewArchive();
    CRecMedium rec(path);
    rec.Open();
    for (qint16 nr : {10, 11}) {
        rec.AddNew();
        rec.ME_Nr = nr;
        rec.ME_Name = QStringLiteral("Disk %1").arg(nr);
        rec.ME_Path = QStringLiteral("/media/d%1").arg(nr);
        rec.Update();
    }
    // The match is the second of two rows, so a seek that merely stayed on the first would be
    // noticed.
    EXPECT_TRUE(rec.SeekName(QStringLiteral("DISK 11")));
    EXPECT_EQ(rec.ME_Nr, 11);
}

TEST(CatalogRecords, KeywordTreeNodesAreNumberedAndSavedInTreeOrder) {
    CRecKeywordTree rec(test::NewArchive());
    rec.Open();
    // Walking the tree needs at least one node: on an empty table the call throws instead of
    // ending at once.
    EXPECT_THROW(rec.MoveFirstSorted(), CDbException);
    EXPECT_EQ(rec.AddNode(-1, QStringLiteral("Natur"), 0, 0, 2), 1);
    EXPECT_EQ(rec.SaveNode(0, 5, QStringLiteral("Natur"), 1, 1, 1), 2)
        << "number 0 adds even with a known name";
    // A known number overwrites its node: node 1 turns from "Natur" into "Landschaft", and the
    // count below stays at 3.
    EXPECT_EQ(rec.SaveNode(1, -1, QStringLiteral("Landschaft"), 0, 0, 3), 1);
    EXPECT_EQ(rec.SaveNode(17, 6, QStringLiteral("Neu"), 0, 0, 0), 3) << "an unknown number adds the node";
    EXPECT_EQ(rec.GetRecordCount(), 3);
    QStringList order;
    for (rec.MoveFirstSorted(); !rec.IsEOF(); rec.MoveNext()) order << rec.KT_Name;
    // The last arguments given were 0 for "Neu", 1 for "Natur" and 3 for "Landschaft". The walk
    // follows them and not the node numbers, which would be 3, 2, 1.
    EXPECT_EQ(order, (QStringList{"Neu", "Natur", "Landschaft"}));
    ASSERT_TRUE(rec.SeekNr(2));
    EXPECT_EQ(rec.KT_NrStichwort, 5);
    EXPECT_EQ(rec.KT_NrParent, 1);
    EXPECT_FALSE(rec.SeekNr(9));
    EXPECT_EQ(rec.KT_Nr, 2) << "the record stays on its row when there is no match";
}

TEST(CatalogRecords, ContentWalkStopsAtTheNextFolderAndDeleteFolderKeepsOthers) {
    CRecContent rec(test::NewArchive());
    rec.Open();
    // The pairs are folder and sort position, entered out of order so that insertion order cannot
    // pass for sorted order.
    const int folders[][2] = {{2, 1}, {1, 2}, {2, 0}, {3, 0}, {1, 1}};
    for (const auto& [folder, sort] : folders) {
        rec.AddNew();
        rec.CO_NrFolder = folder;
        rec.CO_SortID = sort;
        rec.CO_Name = QStringLiteral("f%1s%2").arg(folder).arg(sort);
        rec.Update();
    }
    struct Case {
        qint32 folder;
        QStringList expected;
    };
    // Folders 0 and 4 have no rows, one lying below the used numbers and one above them.
    const Case cases[] = {{1, {"f1s1", "f1s2"}}, {2, {"f2s0", "f2s1"}}, {0, {}}, {4, {}}};
    for (const auto& c : cases) {
        // The loop compares the folder itself, because the seek alone does not limit the walk:
        // after the last row of folder 1 MoveNext goes on into folder 2.
        QStringList seen;
        for (bool ok = rec.SeekFirstInFolder(c.folder); ok && !rec.IsEOF() && rec.CO_NrFolder == c.folder;
             rec.MoveNext()) {
            seen << rec.CO_Name;
        }
        EXPECT_EQ(seen, c.expected) << c.folder;
    }
    // Puts the recordset back on a row, wherever the last walk stopped.
    rec.MoveFirst();
    EXPECT_EQ(rec.DeleteFolder(2), 0);
    EXPECT_EQ(rec.GetRecordCount(), 3);
    // A true result from the seek is no proof that the folder has rows, so the row reached is
    // checked too.
    EXPECT_FALSE(rec.SeekFirstInFolder(2) && rec.CO_NrFolder == 2);
}

TEST(CatalogRecords, UserAccountsAreFoundCaseSensitivelyAndFoldersByName) {
    const QString path = test::NewArchive();
    CRecUser user(path);
    user.Open();
    EXPECT_FALSE(user.FindAccount(QStringLiteral("anna")));
    for (const char* account : {"Anna", "anna"}) {
        user.AddNew();
        user.US_Account = QString::fromLatin1(account);
        user.Update();
    }
    EXPECT_TRUE(user.FindAccount(QStringLiteral("anna")));
    EXPECT_EQ(user.US_Nr, 2);
    // US_NrContent was not set before Update; an account without a content entry reads as -1.
    EXPECT_EQ(user.US_NrContent, -1);
    EXPECT_FALSE(user.FindAccount(QStringLiteral("ANNA")));

    CRecFolder folder(path);
    folder.Open();
    folder.AddNew();
    // Number 0 is given explicitly and kept. The second folder sets no number and receives 1.
    folder.FO_Nr = 0;
    folder.FO_Name = QStringLiteral("Main");
    folder.Update();
    folder.AddNew();
    folder.FO_Name = QStringLiteral("Ferien");
    folder.Update();
    EXPECT_TRUE(folder.SeekName(QStringLiteral("main")));
    EXPECT_EQ(folder.FO_Nr, 0);
    EXPECT_TRUE(folder.SeekName(QStringLiteral("FERIEN")));
    EXPECT_EQ(folder.FO_Nr, 1);
}

}  // namespace
}  // namespace zv
