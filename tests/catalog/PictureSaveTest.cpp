/*
 * Creates and updates pictures through COpPictureSave and checks the row, the keyword links and
 * the tree entry links together. A save gets a CPicture: a function that fills the record, plus
 * optional lists of keywords and tree entries. Entries add derived keyword links (type 1) for
 * themselves and their ancestors, next to the picture's own links (type 0). The thumbnail writer
 * is called for a created picture after its commit, and a save that fails partway must leave
 * nothing behind.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "CDataDefault.h"
#include "COpPictureSave.h"
#include "CRecBild.h"
#include "KeywordArchive.h"
#include "T_ODate.h"

namespace zv {
namespace {

using test::CKeywordArchive;

qint32 Today() {
    T_ODate today;
    today.SetToday();
    return today.GetDayNumber();
}

// Keywords 1 A, 2 B, 3 C; the tree A > B and C at the top; picture 4 "P-4" with an own link to C and
// entry B (deriving A and B).
class PictureSaveTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (int k : {1, 2, 3}) archive.AddKeyword(k, QString(QChar('A' + k - 1)));
        archive.AddNode(1, 0, 1, 2, 1, "A");
        archive.AddNode(2, 1, 2, 3, 2, "B");
        archive.AddNode(3, 0, 1, 4, 3, "C");
        archive.AddPicture(4);
        // Known values for creation date and title let the tests tell an untouched row from a
        // rewritten one.
        archive.Exec(
            QStringLiteral("UPDATE Tbl_Bild SET BI_DatumCr = 100, BI_Title = 'alt' WHERE BI_Nr = 4"));
        archive.LinkKeyword(4, 3, 0);
        archive.LinkKeyword(4, 1, 1);
        archive.LinkKeyword(4, 2, 1);
        archive.LinkNode(4, 2);
    }
    QString Column(int picture, const char* column) {
        // The column name is pasted into the statement because SQL can't bind names, so callers
        // pass plain literals.
        return archive.Text(
            QStringLiteral("SELECT %1 FROM Tbl_Bild WHERE BI_Nr = %2").arg(column).arg(picture));
    }
    COpPictureSave::CPicture Titled(const QString& title) {
        COpPictureSave::CPicture picture;
        // Captures title by value: the function runs later, inside Create or Update, when the
        // caller's string may be gone.
        picture.fields = [title](CRecBild& record) { record.BI_Title = title; };
        return picture;
    }

    CKeywordArchive archive;
    std::vector<qint32> thumbnails;
};

TEST_F(PictureSaveTest, CreateTakesDefaultsThenFieldsAndLinks) {
    CDataDefault defaults;
    defaults.SetStandort(QStringLiteral("Regal 3"));
    defaults.SetBlende(5.6);
    // The fields are applied after the defaults, so this title gives way to Neu, while BI_Standort
    // and BI_Blende, which the fields don't set, keep their defaults.
    defaults.SetTitle(QStringLiteral("Vorgabe"));
    COpPictureSave save(archive.Path());
    save.SetDefaults(&defaults);
    save.SetThumbnailWriter([this](qint32 nr) {
        // The thumbnail comes after the commit: the picture is there for its run.
        EXPECT_EQ(Column(nr, "BI_Title"), "Neu");
        thumbnails.push_back(nr);
    });
    COpPictureSave::CPicture picture = Titled(QStringLiteral("Neu"));
    picture.keywords = std::vector<qint32>{2};
    picture.treeNodes = std::vector<qint32>{3, 2};

    EXPECT_EQ(save.Create(picture), 5);
    EXPECT_EQ(thumbnails, std::vector<qint32>{5});
    EXPECT_EQ(Column(5, "BI_Title"), "Neu");
    EXPECT_EQ(Column(5, "BI_Standort"), "Regal 3");
    EXPECT_EQ(Column(5, "BI_Blende"), "5.6");
    EXPECT_EQ(Column(5, "BI_DatumCr").toInt(), Today());
    EXPECT_EQ(Column(5, "BI_DatumMod"), "0");
    EXPECT_EQ(Column(5, "BI_ImportNew"), "1");
    // B is the picture's own keyword; A and C come from its entries.
    EXPECT_EQ(archive.NodeLinks(), (QStringList{"4:2", "5:2", "5:3"}));
    // Entry 2 would derive B as well, but the own link wins: 5:2 stays type 0, and no second link
    // to B appears.
    EXPECT_EQ(archive.KeywordLinks(), (QStringList{"4:1:1", "4:2:1", "4:3:0", "5:1:1", "5:2:0", "5:3:1"}));

    // Without defaults a new picture keeps the columns' initial values.
    COpPictureSave plain(archive.Path());
    EXPECT_EQ(plain.Create(Titled(QStringLiteral("Ohne"))), 6);
    EXPECT_EQ(Column(6, "BI_Standort"), "");
    EXPECT_EQ(Column(6, "BI_Country"), "-1");
}

TEST_F(PictureSaveTest, UpdateReplacesOnlyTheLinksGiven) {
    struct Case {
        const char* name;
        std::optional<std::vector<qint32>> keywords;
        std::optional<std::vector<qint32>> treeNodes;
        QStringList keywordLinks;
        QStringList nodeLinks;
    };
    // An absent list leaves its links in place, an empty one removes them. In the entries case the
    // derived A and B go with entry 2, and C stays own although entry 3 would derive it.
    const Case cases[] = {
        {"fields only", std::nullopt, std::nullopt, {"4:1:1", "4:2:1", "4:3:0"}, {"4:2"}},
        // The derived links go with the own ones unless the entries are written again.
        {"keywords", std::vector<qint32>{1}, std::nullopt, {"4:1:0"}, {"4:2"}},
        {"entries", std::nullopt, std::vector<qint32>{3}, {"4:3:0"}, {"4:3"}},
        {"both", std::vector<qint32>{}, std::vector<qint32>{1}, {"4:1:1"}, {"4:1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts back the links of SetUp; otherwise the case before would decide what there is to
        // replace.
        archive.Exec(QStringLiteral("DELETE FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = 4"));
        archive.Exec(QStringLiteral("DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrBild = 4"));
        archive.LinkKeyword(4, 3, 0);
        archive.LinkKeyword(4, 1, 1);
        archive.LinkKeyword(4, 2, 1);
        archive.LinkNode(4, 2);
        COpPictureSave::CPicture picture = Titled(QStringLiteral("neu"));
        picture.keywords = c.keywords;
        picture.treeNodes = c.treeNodes;
        COpPictureSave save(archive.Path());
        EXPECT_TRUE(save.Update(4, picture));
        EXPECT_EQ(Column(4, "BI_Title"), "neu");
        EXPECT_EQ(Column(4, "BI_DatumCr"), "100");
        EXPECT_EQ(Column(4, "BI_DatumMod").toInt(), Today());
        EXPECT_EQ(archive.KeywordLinks(), c.keywordLinks);
        EXPECT_EQ(archive.NodeLinks(), c.nodeLinks);
    }
}

TEST_F(PictureSaveTest, NothingIsWrittenForAGonePictureOrAFailure) {
    COpPictureSave save(archive.Path());
    save.SetThumbnailWriter([this](qint32 nr) { thumbnails.push_back(nr); });
    // Updating a number without a row returns false and must not insert one.
    EXPECT_FALSE(save.Update(9, Titled(QStringLiteral("weg"))));
    EXPECT_EQ(archive.Count(QStringLiteral("Tbl_Bild")), 1);

    // A failure after the fields (a keyword link the archive refuses) leaves picture and links as they were.
    archive.Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_LnkBildStichwort "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    for (const bool create : {true, false}) {
        COpPictureSave::CPicture picture = Titled(QStringLiteral("halb"));
        picture.keywords = std::vector<qint32>{1};
        // The fields are written before the trigger fires, so only a rollback of the whole save
        // can bring back the title alt and, for Create, remove the new row.
        EXPECT_ANY_THROW(create ? save.Create(picture) : save.Update(4, picture));
        EXPECT_EQ(archive.Count(QStringLiteral("Tbl_Bild")), 1);
        EXPECT_EQ(Column(4, "BI_Title"), "alt");
        EXPECT_EQ(archive.KeywordLinks(), (QStringList{"4:1:1", "4:2:1", "4:3:0"}));
    }
    // Neither the missing picture nor the failed saves may reach the writer, or a thumbnail would
    // exist for a picture that was never stored.
    EXPECT_TRUE(thumbnails.empty());
}

}  // namespace
}  // namespace zv
