#include <gtest/gtest.h>

#include <QFile>
#include <algorithm>
#include <memory>

#include "CArchiveSchema.h"
#include "CConnectionRegistry.h"
#include "CDbException.h"
#include "COpPictureDelete.h"
#include "COpThumbCreate.h"
#include "COptionThumb.h"
#include "CSqliteDatabase.h"
#include "KilledRun.h"
#include "TestFiles.h"

namespace zv {
namespace {

// An archive with two pictures on a medium folder, their files, thumbnails and links.
class PictureDeleteTest : public ::testing::Test {
  protected:
    void SetUp() override { Prepare(QStringLiteral("delete")); }

    void Prepare(const QString& name) {
        m_folder = test::MakeTempFolder(name);
        m_path = m_folder + QStringLiteral("/archive.db");
        CArchiveSchema::CreateDatabase(m_path);
        m_db = CConnectionRegistry::ForPath(m_path);
        m_db->Exec(QStringLiteral(
                       "INSERT INTO Tbl_Medium (ME_Nr, ME_Name, ME_Path) VALUES (1, 'Platte', '%1/media')")
                       .arg(m_folder));
        for (int nr : {1, 2}) {
            m_db->Exec(
                QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, BI_DigiFilePict) "
                               "VALUES (%1, 'N%1', 1, 'Reise\\\\%1.jpg')")
                    .arg(nr));
            test::WriteFile(ImageFile(nr), "jpeg");
            test::WriteFile(Thumbnail(nr), "thumb");
            m_db->Exec(
                QStringLiteral(
                    "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (%1, 7, "
                    "0);"
                    "INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent) VALUES (%1, 3);"
                    "INSERT INTO Tbl_LnkUserBild (LUB_NrUser, LUB_NrBild) VALUES (4, %1);"
                    "INSERT INTO Tbl_LnkBildFolder (LBF_NrFolder, LBF_NrBild) VALUES (1, %1);"
                    "INSERT INTO Tbl_LnkBildFolder (LBF_NrFolder, LBF_NrBild) VALUES (2, %1);")
                    .arg(nr));
        }
    }

    QString ImageFile(int nr) const { return m_folder + QStringLiteral("/media/Reise/%1.jpg").arg(nr); }
    QString Thumbnail(int nr) const { return m_folder + QStringLiteral("/thumbs/%1.jpg").arg(nr); }
    int Count(const QString& sql) const { return m_db->QueryValue(sql).toInt(); }

    COpPictureDelete MakeOp(int rule) {
        COpPictureDelete op(*m_db);
        op.SetImageFileRule(rule);
        op.SetThumbnailFolder(m_folder + QStringLiteral("/thumbs"));
        op.SetFolderLinkRemoved([this](int link) { m_folderLinks.push_back(link); });
        op.SetReleaseImageFile([this] { ++m_releases; });
        op.SetAskDeleteFile([this](const QString& path) {
            m_asked << path;
            const int answer = m_answers.empty() ? 0 : m_answers.front();
            if (!m_answers.empty()) m_answers.erase(m_answers.begin());
            return answer;
        });
        return op;
    }

    QString m_folder;
    QString m_path;
    std::shared_ptr<CSqliteDatabase> m_db;
    std::vector<int> m_folderLinks;
    std::vector<int> m_answers;
    QStringList m_asked;
    int m_releases = 0;
};

TEST_F(PictureDeleteTest, RemovesThePictureWithEveryLinkAndReportsFolderLinks) {
    COpPictureDelete op = MakeOp(COpPictureDelete::kNeverDelete);
    ASSERT_EQ(op.Run({1}), 1);
    EXPECT_EQ(m_folderLinks, (std::vector<int>{1, 2}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_Bild WHERE BI_Nr = 1"), 0);
    for (const char* table :
         {"Tbl_LnkBildStichwort WHERE LBS_BildNr = 1", "Tbl_LnkBildStichwortTree WHERE LBST_NrBild = 1",
          "Tbl_LnkUserBild WHERE LUB_NrBild = 1", "Tbl_LnkBildFolder WHERE LBF_NrBild = 1"}) {
        EXPECT_EQ(Count(QStringLiteral("SELECT COUNT(*) FROM ") + QLatin1String(table)), 0) << table;
    }
    // The other picture keeps its links; the image file stays by rule 0, the thumbnail goes.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = 2"), 1);
    EXPECT_TRUE(QFile::exists(ImageFile(1)));
    EXPECT_FALSE(QFile::exists(Thumbnail(1)));
    EXPECT_TRUE(QFile::exists(Thumbnail(2)));
    EXPECT_EQ(op.Run({1}), 0);

    // The number comes back for the next picture, which inherits none of the old links.
    m_db->Exec(QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (1, 'Neu')"));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = 1"), 0);
}

TEST_F(PictureDeleteTest, ImageFilesGoByTheRuleAndTheAnswersOfTheCommand) {
    struct Case {
        int rule;
        std::vector<int> answers;
        int asked;
        bool firstGone;
        bool secondGone;
    };
    const Case cases[] = {
        {COpPictureDelete::kAlwaysDelete, {}, 0, true, true},
        {COpPictureDelete::kAskFirst, {2}, 1, true, true},      // "Ja alle" deletes the second unasked
        {COpPictureDelete::kAskFirst, {4}, 1, false, false},    // "Nein alle" keeps both
        {COpPictureDelete::kAskFirst, {1, 3}, 2, true, false},  // "Ja", then "Nein"
        {COpPictureDelete::kAskFirst, {0}, 1, false, false},    // closed: no more questions
    };
    int n = 0;
    for (const Case& c : cases) {
        Prepare(QStringLiteral("case%1").arg(++n));
        m_answers = c.answers;
        m_asked.clear();
        m_releases = 0;
        MakeOp(c.rule).Run({1, 2});
        EXPECT_EQ(m_asked.size(), c.asked) << c.rule;
        EXPECT_EQ(!QFile::exists(ImageFile(1)), c.firstGone) << c.rule;
        EXPECT_EQ(!QFile::exists(ImageFile(2)), c.secondGone) << c.rule;
        EXPECT_EQ(m_releases, int(c.firstGone) + int(c.secondGone));
    }
}

// A stored file that leads out of its medium's folder is never deleted, whatever the rule or answer; the
// record goes all the same.
TEST_F(PictureDeleteTest, AFileOutsideItsMediumFolderIsNeverDeleted) {
    const QString outside = m_folder + QStringLiteral("/outside.jpg");
    const char* const stored[] = {"../outside.jpg", "Reise/../../outside.jpg", "..\\outside.jpg",
                                  "/../outside.jpg"};
    for (const char* file : stored) {
        for (const auto& [rule, answers] : {std::pair{COpPictureDelete::kAlwaysDelete, std::vector<int>{}},
                                            std::pair{COpPictureDelete::kAskFirst, std::vector<int>{2}}}) {
            SCOPED_TRACE(file);
            test::WriteFile(outside, "keep");
            m_db->Exec(QStringLiteral("INSERT OR REPLACE INTO Tbl_Bild (BI_Nr, BI_Nummer, BI_DigiMedium, "
                                      "BI_DigiFilePict) VALUES (9, 'N9', 1, '%1')")
                           .arg(QString::fromLatin1(file)));
            m_answers = answers;
            m_asked.clear();
            EXPECT_EQ(MakeOp(rule).Run({9}), 1);
            EXPECT_TRUE(QFile::exists(outside));
            EXPECT_TRUE(m_asked.isEmpty());
        }
    }
}

TEST_F(PictureDeleteTest, EachCommandAsksAnew) {
    m_answers = {4, 1};
    MakeOp(COpPictureDelete::kAskFirst).Run({1});
    MakeOp(COpPictureDelete::kAskFirst).Run({2});
    EXPECT_EQ(m_asked.size(), 2);
    EXPECT_TRUE(QFile::exists(ImageFile(1)));
    EXPECT_FALSE(QFile::exists(ImageFile(2)));
}

TEST_F(PictureDeleteTest, ACommandDeletesEveryListedPictureOrNone) {
    m_db->Exec(QStringLiteral(
        "INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (3, 'N3');"
        "INSERT INTO Tbl_LnkBildBild (LBB_NrBildChild, LBB_NrBildParent) VALUES (1, 3), (3, 2), (3, 3);"));
    std::vector<int> progress;
    COpPictureDelete op = MakeOp(COpPictureDelete::kAlwaysDelete);
    op.SetProgress([&progress](int handled) { progress.push_back(handled); });
    // A number listed twice or gone is passed over; the picture-picture links go from either side.
    EXPECT_EQ(op.Run({3, 9, 2, 3}), 2);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_Bild"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildBild"), 0);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildStichwort"), 1);
    EXPECT_FALSE(QFile::exists(ImageFile(2)));

    // A failure on the last picture keeps the first one, its links and its files.
    Prepare(QStringLiteral("failure"));
    m_db->Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Tbl_Bild WHEN old.BI_Nr = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    m_folderLinks.clear();
    EXPECT_THROW(MakeOp(COpPictureDelete::kAlwaysDelete).Run({1, 2}), CDbException);
    // Nothing is reported removed: the rollback kept every folder link.
    EXPECT_EQ(m_folderLinks, std::vector<int>{});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_Bild"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildFolder WHERE LBF_NrBild = 1"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildStichwort WHERE LBS_BildNr = 1"), 1);
    EXPECT_TRUE(QFile::exists(ImageFile(1)));
    EXPECT_TRUE(QFile::exists(Thumbnail(1)));
}

// Deleted aside, the records go on another thread while the caller's thread goes on waiting (a second
// writer holds the archive until the caller's thread lets it go, which a delete on the caller's thread
// would wait for in vain); the caller's connection then sees them gone, the folder links are reported and
// the files removed as by Run. A failure reaches the caller and keeps everything. Inside the caller's
// transaction the delete joins it.
TEST_F(PictureDeleteTest, ADeleteAsideKeepsTheCallersThreadGoing) {
    const auto allGone = [this] {
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_Bild"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildFolder"), 0);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildStichwort"), 0);
        EXPECT_EQ(m_folderLinks, (std::vector<int>{1, 2, 3, 4}));
    };
    {
        auto writer = std::make_unique<CSqliteDatabase>(m_path);
        writer->Exec(QStringLiteral("BEGIN IMMEDIATE; UPDATE Tbl_Bild SET BI_Ort2 = 'Bern'"));
        std::vector<int> seen;
        EXPECT_EQ(MakeOp(COpPictureDelete::kAlwaysDelete)
                      .RunAside({1, 2},
                                [&](int handled) {
                                    seen.push_back(handled);
                                    if (writer) writer->Exec(QStringLiteral("COMMIT"));
                                    writer.reset();
                                }),
                  2);
        ASSERT_FALSE(seen.empty());
        EXPECT_EQ(seen.front(), 0);
        EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
        EXPECT_LE(seen.back(), 2);
        allGone();
        EXPECT_FALSE(QFile::exists(ImageFile(1)));
        EXPECT_FALSE(QFile::exists(Thumbnail(2)));
    }

    Prepare(QStringLiteral("aside-failure"));
    m_folderLinks.clear();
    m_db->Exec(
        QStringLiteral("CREATE TRIGGER refuse BEFORE DELETE ON Tbl_Bild WHEN old.BI_Nr = 2 "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    EXPECT_THROW(MakeOp(COpPictureDelete::kAlwaysDelete).RunAside({1, 2}, {}), CDbException);
    EXPECT_EQ(m_folderLinks, std::vector<int>{});
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_Bild"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildFolder"), 4);
    EXPECT_TRUE(QFile::exists(ImageFile(1)));
    EXPECT_TRUE(QFile::exists(Thumbnail(1)));

    Prepare(QStringLiteral("aside-joined"));
    m_folderLinks.clear();
    {
        CSqliteTransaction caller(*m_db);
        std::vector<int> seen;
        EXPECT_EQ(MakeOp(COpPictureDelete::kAlwaysDelete)
                      .RunAside({1, 2}, [&](int handled) { seen.push_back(handled); }),
                  2);
        EXPECT_EQ(seen, (std::vector<int>{1, 2}));
        allGone();
        // Undone with the caller's transaction.
    }
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_Bild"), 2);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Tbl_LnkBildFolder"), 4);
}

// Killed at any point, a delete leaves the records wholly before or wholly after; killed after its commit
// it leaves the thumbnails of the deleted pictures, which the thumbnail run's orphan step then removes.
TEST_F(PictureDeleteTest, AKilledDeleteLeavesThumbnailsOnlyForTheOrphanStep) {
    int killedAfterCommit = 0;
    for (int stopAt = 1;; ++stopAt) {
        SCOPED_TRACE(stopAt);
        Prepare(QStringLiteral("killed%1").arg(stopAt));
        const QString copy = m_folder + QStringLiteral("/child.db");
        m_db->Exec(QStringLiteral("VACUUM INTO '%1'").arg(copy));
        const QString thumbs = m_folder + QStringLiteral("/thumbs");
        const bool killed = test::RunKilledAt(stopAt, [&](const test::KillPoint& point) {
            CSqliteDatabase db(copy);
            COpPictureDelete op(db);
            op.SetThumbnailFolder(thumbs);
            op.SetProgress([&point](int) { point(); });
            op.SetFolderLinkRemoved([&point](int) { point(); });
            op.Run({1, 2});
        });
        const int pictures =
            CSqliteDatabase(copy).QueryValue(QStringLiteral("SELECT count(*) FROM Tbl_Bild")).toInt();
        const int links = CSqliteDatabase(copy)
                              .QueryValue(QStringLiteral("SELECT count(*) FROM Tbl_LnkBildFolder"))
                              .toInt();
        EXPECT_TRUE((pictures == 2 && links == 4) || (pictures == 0 && links == 0))
            << pictures << " " << links;
        if (!killed) break;
        if (pictures == 2) continue;
        ++killedAfterCommit;
        EXPECT_TRUE(QFile::exists(Thumbnail(1)));
        COptionThumb options;
        options.SetFolder(thumbs);
        COpThumbCreate orphans(copy);
        orphans.SetThumbOptions(&options);
        orphans.DeleteOrphans(nullptr);
        EXPECT_FALSE(QFile::exists(Thumbnail(1)));
        EXPECT_FALSE(QFile::exists(Thumbnail(2)));
    }
    EXPECT_GT(killedAfterCommit, 0);
}

}  // namespace
}  // namespace zv
