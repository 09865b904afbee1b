/*
 * Exercises the tables that link pictures, keywords, tree nodes, users and folders, above all
 * walking and deleting by one half of a link. The seeks that start a walk position the recordset
 * in index order and may come to rest on a later key, so every walk here compares the key itself.
 * AddLinks and AllLinks work on the caller's own recordset and therefore move it. The tests then
 * check that a deletion takes the rows of its key and leaves the neighbours.
 */
#include <gtest/gtest.h>

#include <QList>
#include <utility>

#include "ArchiveFixture.h"
#include "CDbException.h"
#include "CRecLnkBildFolder.h"
#include "CRecLnkBildStichwort.h"
#include "CRecLnkBildStichwortTree.h"
#include "CRecLnkStichwortAlias.h"
#include "CRecLnkUserStichwort.h"

namespace zv {
namespace {

struct Link {
    qint32 bild;
    qint32 stichwort;
    int typ;  // -1: left to the column default
};

// When Update throws, the recordset is left with the new row still pending, and the caller has to
// cancel it.
void AddLinks(CRecLnkBildStichwort& rec, std::initializer_list<Link> links) {
    for (const auto& link : links) {
        rec.AddNew();
        rec.LBS_BildNr = link.bild;
        rec.LBS_StichwortNr = link.stichwort;
        if (link.typ >= 0) rec.LBS_Typ = static_cast<quint8>(link.typ);
        rec.Update();
    }
}

QList<std::pair<int, int>> AllLinks(CRecLnkBildStichwort& rec) {
    QList<std::pair<int, int>> rows;
    // Gives a fixed order, by picture and then keyword, whatever index was in use. The recordset
    // stays on this index afterwards.
    rec.SetCurrentIndex(QStringLiteral("PrimaryKey"));
    // MoveFirst is kept away from an empty table.
    if (rec.IsTableEmpty()) return rows;
    for (rec.MoveFirst(); !rec.IsEOF(); rec.MoveNext())
        rows << std::pair{rec.LBS_BildNr, rec.LBS_StichwortNr};
    return rows;
}

TEST(LinkRecords, PictureKeywordWalksStopAtTheNextKeyAndCountIgnoresTheKind) {
    CRecLnkBildStichwort rec(test::NewArchive());
    rec.Open();
    AddLinks(rec, {{2, 7, -1}, {1, 7, 1}, {1, 3, 0}, {3, 9, 2}, {2, 3, 0}});
    struct Case {
        qint32 stichwort;
        int count;
    };
    // Key 8 lies between used keys and 10 above them all; both must count 0, although a seek for 8
    // finds a row.
    for (const auto& c : {Case{7, 2}, Case{3, 2}, Case{9, 1}, Case{8, 0}, Case{10, 0}}) {
        EXPECT_EQ(rec.CountStichwort(c.stichwort), c.count) << c.stichwort;
    }
    ASSERT_TRUE(rec.SeekFirstOfStichwort(8)) << "a key without rows reaches the next key";
    EXPECT_EQ(rec.LBS_StichwortNr, 9);

    QList<int> keywords;
    for (bool ok = rec.SeekFirstOfBild(1); ok && !rec.IsEOF() && rec.LBS_BildNr == 1; rec.MoveNext()) {
        keywords << rec.LBS_StichwortNr;
    }
    // Keyword 7 was added to picture 1 before 3, so the result shows index order and not insertion
    // order.
    EXPECT_EQ(keywords, (QList<int>{3, 7}));
    ASSERT_TRUE(rec.SeekLink(2, 7));
    EXPECT_EQ(rec.LBS_Typ, 0) << "a writer that leaves the kind unset gets 0";
    EXPECT_FALSE(rec.SeekLink(3, 7));

    AddLinks(rec, {{1, 5, 0}});
    // The kind is not part of the key: the pair 1 and 5 is refused although its kind differs.
    EXPECT_THROW(AddLinks(rec, {{1, 5, 1}}), CDbException) << "one link per pair";
    // Drops the row whose Update has just failed.
    rec.CancelUpdate();
}

TEST(LinkRecords, DeletingByKindKeepsTheOtherKindsAndPictures) {
    CRecLnkBildStichwort rec(test::NewArchive());
    rec.Open();
    AddLinks(rec, {{1, 1, 0}, {1, 2, 1}, {1, 3, 2}, {1, 4, 1}, {2, 1, 1}});
    // Takes keywords 2 and 4 from picture 1. The link of picture 2 has the same kind and must
    // survive.
    rec.DeleteBildLinksOfType(1, 1);
    EXPECT_EQ(AllLinks(rec), (QList<std::pair<int, int>>{{1, 1}, {1, 3}, {2, 1}}));

    // Moves past the last row on purpose: DeleteLinksOfType works from the current position, so a
    // caller must first go to the first row.
    rec.MoveLast();
    rec.MoveNext();
    rec.DeleteLinksOfType(1);
    EXPECT_EQ(rec.GetRecordCount(), 3) << "a recordset read to its end deletes nothing";
    rec.MoveFirst();
    rec.DeleteLinksOfType(1);
    EXPECT_EQ(AllLinks(rec), (QList<std::pair<int, int>>{{1, 1}, {1, 3}}));
}

TEST(LinkRecords, AliasFindLinkIsTrueOnlyForTheExactPair) {
    CRecLnkStichwortAlias rec(test::NewArchive());
    rec.Open();
    const std::pair<int, int> pairs[] = {{1, 10}, {1, 11}, {2, 10}, {3, 12}};
    for (const auto& [alias, stichwort] : pairs) {
        rec.AddNew();
        rec.LSA_NrAlias = alias;
        rec.LSA_NrStichwort = stichwort;
        rec.Update();
    }
    struct Case {
        qint32 alias, stichwort;
        bool found;
    };
    // In 2/11 and 1/12 both halves occur in the table but never together. Aliases 0 and 4 lie
    // below and above all used ones.
    for (const auto& c : {Case{1, 11, true}, Case{2, 10, true}, Case{2, 11, false}, Case{1, 12, false},
                          Case{4, 10, false}, Case{0, 10, false}}) {
        EXPECT_EQ(rec.FindLink(c.alias, c.stichwort), c.found) << c.alias << "/" << c.stichwort;
    }
    rec.DeleteStichwort(10);
    EXPECT_EQ(rec.GetRecordCount(), 2);
    EXPECT_FALSE(rec.FindLink(2, 10));
    EXPECT_TRUE(rec.FindLink(1, 11));
    // The pair 1/11 was the second one added, and it keeps number 2 after the deletion of its
    // neighbours.
    ASSERT_TRUE(rec.SeekNr(2));
    EXPECT_EQ(rec.LSA_NrStichwort, 11) << "link numbers come from the database";
}

TEST(LinkRecords, DeleteByKeyLoopsRemoveOnlyThatKey) {
    const QString path = test::NewArchive();
    CRecLnkBildStichwortTree tree(path);
    tree.Open();
    for (const auto& [bild, node] : {std::pair{1, 5}, std::pair{2, 5}, std::pair{1, 6}, std::pair{3, 6}}) {
        tree.AddNew();
        tree.LBST_NrBild = bild;
        tree.LBST_NrContent = node;
        tree.Update();
    }
    // Picture 1 hangs on nodes 5 and 6, so the deletion has to reach rows under both and leave the
    // other picture of each.
    tree.DeleteBild(1);
    EXPECT_EQ(tree.GetRecordCount(), 2);
    EXPECT_FALSE(tree.SeekLink(1, 5));
    EXPECT_TRUE(tree.SeekLink(2, 5));
    ASSERT_TRUE(tree.SeekFirstOfContent(6));
    EXPECT_EQ(tree.LBST_NrBild, 3);

    CRecLnkUserStichwort user(path);
    user.Open();
    for (const auto& [u, s] : {std::pair{1, 5}, std::pair{2, 5}, std::pair{1, 6}}) {
        user.AddNew();
        user.LUK_NrUser = u;
        user.LUK_NrStichwort = s;
        user.Update();
    }
    user.DeleteUser(1);
    EXPECT_EQ(user.GetRecordCount(), 1);
    // User 0 has no rows, so the seek goes on to the next user present, which is 2 once user 1 is
    // deleted.
    ASSERT_TRUE(user.SeekFirstOfUser(0));
    EXPECT_EQ(user.LUK_NrUser, 2);

    CRecLnkBildFolder folder(path);
    folder.Open();
    for (const auto& [f, sort] : {std::pair{2, 3}, std::pair{2, 1}, std::pair{1, 9}}) {
        folder.AddNew();
        folder.LBF_NrFolder = f;
        folder.LBF_NrBild = 40 + sort;
        folder.LBF_NrSort = sort;
        folder.Update();
    }
    ASSERT_TRUE(folder.SeekFirstInFolder(2));
    // Within a folder the sort number decides: 1 comes first although 3 was added before it.
    EXPECT_EQ(folder.LBF_NrSort, 1);
    // In folder order the last row would be folder 2 with sort 3, which is link number 1. Only by
    // primary key does the newest link come last.
    folder.SetCurrentIndex(QStringLiteral("PrimaryKey"));
    folder.MoveLast();
    EXPECT_EQ(folder.LBF_Nr, 3) << "the new link's number is read back as the last";
}

}  // namespace
}  // namespace zv
