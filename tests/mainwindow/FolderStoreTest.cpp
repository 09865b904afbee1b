/*
 * Tests the store that reads and writes folders, their picture links and their order in the
 * archive. A row shown to the user is a link joined with its picture, so the fixture also holds a
 * link whose picture does not exist, which loading skips but the database keeps. Most tests change
 * something through the store and then load the rows again or count them by SQL. Links are
 * addressed by their own number, since one picture may be linked to a folder more than once.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>

#include "CDataFolder.h"
#include "CDbException.h"
#include "CFolderStore.h"
#include "FolderArchiveTest.h"

namespace zv {
namespace {

// An archive with pictures 1 to 6 ("B1" ...; 3 and 5 marked as new), the folders "Main" (0), "Urlaub" (1)
// and "Arbeit" (2); "Urlaub" links pictures 1 to 5 in this order and a picture that is gone, "Arbeit"
// picture 6.
class FolderStoreTest : public test::FolderArchiveTest {
  protected:
    // The links of folder 1 get the sort numbers 0 to 5. Picture 99 has no picture row and holds
    // place 2, between B2 and B3, so this folder has six links but five visible rows.
    void SetUp() override {
        FolderArchiveTest::SetUp();
        AddPictures(6, {3, 5});
        Exec(QStringLiteral(
            "INSERT INTO Tbl_Folder (FO_Nr, FO_Name) VALUES (0, 'Main'), (2, 'Arbeit'), (1, 'Urlaub')"));
        int sort = 0;
        for (int picture : {1, 2, 99, 3, 4, 5}) AddLink(1, picture, sort++);
        AddLink(2, 6, 0);
    }

    // The numbers of the folder's rows as LoadRows gives them, joined by blanks.
    QString Shown(CFolderStore& store, int folder, bool onlyNew = false) {
        QStringList numbers;
        for (const CFolderRow& row : store.LoadRows(folder, onlyNew)) numbers << row.number;
        return numbers.join(QLatin1Char(' '));
    }
    // Loads the link numbers in display order, so index 0 belongs to the first visible picture and
    // the link to picture 99 is not among them.
    std::vector<qint32> LinksOf(CFolderStore& store, int folder, bool onlyNew = false) {
        std::vector<qint32> links;
        for (const CFolderRow& row : store.LoadRows(folder, onlyNew)) links.push_back(row.link);
        return links;
    }
};

TEST_F(FolderStoreTest, ListsTheFoldersButMain) {
    CFolderStore store(m_path);
    // Number order is expected although the set-up inserts folder 2 before folder 1.
    const auto folders = store.Folders();
    ASSERT_EQ(folders.size(), 2u);
    EXPECT_EQ(folders[0].nr, 1);
    EXPECT_EQ(folders[0].name, QStringLiteral("Urlaub"));
    EXPECT_EQ(folders[1].nr, 2);

    CDataFolder folder;
    EXPECT_TRUE(store.ReadFolder(2, &folder));
    EXPECT_EQ(folder.GetName(), QStringLiteral("Arbeit"));
    // A failed read also resets the object: it held folder 2 before and reports -1 afterwards.
    EXPECT_FALSE(store.ReadFolder(7, &folder));
    EXPECT_EQ(folder.GetNr(), -1);
}

TEST_F(FolderStoreTest, LoadsTheRowsInTheirOrderWithAndWithoutTheNewFilter) {
    CFolderStore store(m_path);
    std::vector<int> progress;
    // The callback gets a running count of the loaded rows. Five calls for six links show that a
    // skipped link is not counted.
    const auto rows = store.LoadRows(1, false, [&](int n) { progress.push_back(n); });
    EXPECT_EQ(Shown(store, 1),
              QStringLiteral("B1 B2 B3 B4 B5"));  // the link to a picture that is gone is left out
    EXPECT_EQ(rows[2].title, QStringLiteral("Titel 3"));
    EXPECT_EQ(rows[2].picture, 3);
    EXPECT_EQ(progress, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(Shown(store, 1, true), QStringLiteral("B3 B5"));
    EXPECT_EQ(Shown(store, 2), QStringLiteral("B6"));
}

TEST_F(FolderStoreTest, SavesTheListedOrder) {
    CFolderStore store(m_path);
    std::vector<qint32> links = LinksOf(store, 1);
    std::reverse(links.begin(), links.end());
    // The list passed in has five links while the folder has six. The hidden one must keep a sort
    // number of its own, so six distinct values are expected below.
    store.SaveOrder(1, links);
    EXPECT_EQ(Shown(store, 1), QStringLiteral("B5 B4 B3 B2 B1"));
    EXPECT_EQ(Value(QStringLiteral(
                  "SELECT COUNT(DISTINCT LBF_NrSort) FROM Tbl_LnkBildFolder WHERE LBF_NrFolder=1")),
              6);
    EXPECT_EQ(Shown(store, 2), QStringLiteral("B6"));
}

TEST_F(FolderStoreTest, SavingWhileFilteredKeepsTheHiddenPicturesInPlace) {
    CFolderStore store(m_path);
    // B3 and B5 stand at the third and fifth visible places. Saving them swapped exchanges just
    // these two places, and B1, B2 and B4 stay where they were.
    std::vector<qint32> shown = LinksOf(store, 1, true);  // B3 B5
    std::swap(shown[0], shown[1]);
    store.SaveOrder(1, shown);
    EXPECT_EQ(Shown(store, 1), QStringLiteral("B1 B2 B5 B4 B3"));
    EXPECT_EQ(Shown(store, 1, true), QStringLiteral("B5 B3"));
    EXPECT_EQ(Value(QStringLiteral(
                  "SELECT COUNT(DISTINCT LBF_NrSort) FROM Tbl_LnkBildFolder WHERE LBF_NrFolder=1")),
              6);
}

TEST_F(FolderStoreTest, AddsLinksOfExistingPictures) {
    CFolderStore store(m_path);
    // AddLinks returns the title ready for a one-line list, with carriage return and line feed
    // each replaced by a blank, hence two blanks.
    Exec(QStringLiteral("UPDATE Tbl_Bild SET BI_Title = ? WHERE BI_Nr = 6"),
         {QStringLiteral("Zeile 1\r\nZeile 2")});
    std::vector<CFolderRow> added = store.AddLinks(1, {6});
    ASSERT_EQ(added.size(), 1u);
    const CFolderRow& row = added[0];
    EXPECT_EQ(row.number, QStringLiteral("B6"));
    EXPECT_EQ(row.title, QStringLiteral("Zeile 1  Zeile 2"));
    EXPECT_EQ(row.picture, 6);
    EXPECT_EQ(row.link, Value(QStringLiteral("SELECT MAX(LBF_Nr) FROM Tbl_LnkBildFolder")));
    // The same picture may be added again; loaded rows show the title as stored.
    ASSERT_EQ(store.AddLinks(1, {6}).size(), 1u);
    const auto rows = store.LoadRows(1, false);
    // Five visible rows plus the two added links; the link to picture 99 is still left out.
    EXPECT_EQ(rows.size(), 7u);
    // A link whose place was never saved has the sort number 0.
    ASSERT_EQ(rows[1].picture, 6);
    EXPECT_EQ(rows[1].title, QStringLiteral("Zeile 1\r\nZeile 2"));

    // A picture that does not exist is skipped without an error and leaves no link behind.
    const int before = Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildFolder"));
    EXPECT_TRUE(store.AddLinks(1, {42}).empty());
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildFolder")), before);
}

// The pictures of one command are linked in their order, or none of them when a link fails.
TEST_F(FolderStoreTest, AddsTheLinksOfACommandTogether) {
    CFolderStore store(m_path);
    // Of the four numbers 42 is skipped, while the repeated 5 is linked twice, so three rows come
    // back.
    const std::vector<CFolderRow> added = store.AddLinks(2, {5, 42, 1, 5});
    ASSERT_EQ(added.size(), 3u);
    EXPECT_EQ(added[0].picture, 5);
    EXPECT_EQ(added[1].picture, 1);
    EXPECT_EQ(added[2].picture, 5);
    EXPECT_LT(added[0].link, added[1].link);
    EXPECT_LT(added[1].link, added[2].link);
    EXPECT_EQ(Shown(store, 2), QStringLiteral("B6 B5 B1 B5"));

    const int before = Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildFolder"));
    // The trigger refuses picture 3. Picture 1 comes before it in the command, so the unchanged
    // count proves that its link was rolled back as well.
    Exec(QStringLiteral("CREATE TRIGGER refuse BEFORE INSERT ON Tbl_LnkBildFolder WHEN new.LBF_NrBild = 3 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END"),
         {});
    EXPECT_THROW(store.AddLinks(2, {1, 3}), CDbException);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildFolder")), before);
}

TEST_F(FolderStoreTest, RemovesLinksAndFoldersWithTheirLinks) {
    CFolderStore store(m_path);
    const std::vector<qint32> links = LinksOf(store, 1);
    // Indexes 1 and 3 count visible rows, so these are the links of B2 and B4.
    store.DeleteLinks({links[1], links[3]});
    EXPECT_EQ(Shown(store, 1), QStringLiteral("B1 B3 B5"));

    store.DeleteFolder(1);
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Folder WHERE FO_Nr = 1")), 0);
    // The count covers the link to picture 99 too, which LoadRows would not reveal.
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_LnkBildFolder WHERE LBF_NrFolder = 1")), 0);
    EXPECT_EQ(Shown(store, 2), QStringLiteral("B6"));
    EXPECT_EQ(Value(QStringLiteral("SELECT COUNT(*) FROM Tbl_Bild")), 6);
}

TEST_F(FolderStoreTest, PicturesOfLinksLeaveOutLinksThatAreGone) {
    CFolderStore store(m_path);
    const std::vector<qint32> links = LinksOf(store, 1);
    store.DeleteLinks({links[0]});
    // The result follows the order asked for, not the folder's: links 4 and 2 give pictures 5 and
    // 3, and the deleted link is passed over.
    EXPECT_EQ(store.PicturesOf({links[4], links[0], links[2]}), (std::vector<qint32>{5, 3}));
    QString title;
    EXPECT_TRUE(store.TitleOf(links[2], &title));
    EXPECT_EQ(title, QStringLiteral("Titel 3"));
    EXPECT_FALSE(store.TitleOf(links[0], &title));
}

TEST_F(FolderStoreTest, StoresTheSlideShowSettings) {
    CFolderStore store(m_path);
    CDataFolder folder;
    // The folder is read first so that the object carries its number when the settings are saved.
    store.ReadFolder(1, &folder);
    folder.SetAutoMode(true);
    folder.SetSeconds(12);
    folder.SetRepeat(true);
    store.SaveSlideShowSettings(folder);
    CDataFolder read;
    store.ReadFolder(1, &read);
    EXPECT_TRUE(read.GetAutoMode());
    EXPECT_EQ(read.GetSeconds(), 12);
    EXPECT_TRUE(read.GetRepeat());
    // Shows that the update was limited to the one folder.
    CDataFolder other;
    store.ReadFolder(2, &other);
    EXPECT_FALSE(other.GetAutoMode());
}

}  // namespace
}  // namespace zv
