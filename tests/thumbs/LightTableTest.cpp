/*
 * Tests the light table, which shows the pictures of a list as thumbnail tiles, over a temporary
 * archive. Lists with fixed keys feed the view, Refresh reads them into tiles, and a loader then
 * fills in the thumbnails while the event loop runs. Tests that depend on loaded tiles therefore
 * pump events until the view reports that it has finished. The hub records what the view sends and
 * posts, and answers the two questions the view asks other windows: whether a changed picture may
 * be left, and whether a folder is selected.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QListView>
#include <QPixmap>
#include <QThread>
#include <algorithm>

#include "CConnectionRegistry.h"
#include "COptionThumb.h"
#include "CSqliteDatabase.h"
#include "CThreadThumbLoadWork.h"
#include "CThumbList.h"
#include "CViewThumbs.h"
#include "CommandIds.h"
#include "RecordingHub.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "ThumbArchive.h"
#include "UserMessages.h"

namespace zv {
namespace {

// A list with fixed keys that counts as complete from the start. Its kind decides how the keys are
// read: as picture numbers, or as folder links, where the fixture's key 5 leads to picture 3.
class FakeList : public CThumbList {
  public:
    FakeList(Kind kind, std::vector<qint32> keys) : m_kind(kind), m_keys(std::move(keys)) {}
    Kind ListKind() const override { return m_kind; }
    std::vector<qint32> RowKeys() const override { return m_keys; }
    bool IsComplete() const override { return true; }

  private:
    Kind m_kind;
    std::vector<qint32> m_keys;
};

// A hub whose picture window answers the save question and whose folder window has a folder or not.
class AnsweringHub : public test::CRecordingHub {
  public:
    // The base class records the message before the answer is given, so the questions also appear
    // in sent and in the counts taken from it.
    qintptr SendUserMessage(const CUserMessage& message) override {
        CRecordingHub::SendUserMessage(message);
        if (message.message == UM_QUERY_SAVE_PICTURE) return saveAnswer;
        if (message.message == UM_QUERY_FOLDER_SELECTED) return folderSelected;
        return 0;
    }
    int saveAnswer = 0;
    int folderSelected = 1;
};

class LightTableTest : public ::testing::Test {
  protected:
    LightTableTest() {
        archive.AddPicture(1, QStringLiteral("P-1"), 0, QString(), 1, 0);
        archive.AddPicture(2, QStringLiteral("P-2"), 0, QString(), 0, 1);
        archive.AddPicture(3, QStringLiteral("P-3"), 0, QString());
        archive.AddFolderLink(5, 1, 3);
        options.SetFolder(archive.thumbs);
        view.SetThumbOptions(&options);
        view.SetPictureList(&pictures);
        view.resize(600, 400);
        view.Refresh();
    }
    // A destructor's body runs before the members go, so loading is stopped while the archive, the
    // options and the fixture's lists still exist.
    ~LightTableTest() override { view.StopLoader(); }

    // OnTileClicked takes no index, so the tile has to be made the current one first, as a real
    // click would do.
    void Click(int index) {
        view.TileList()->setCurrentIndex(view.Tiles().index(index));
        view.OnTileClicked();
    }

    test::ThumbArchive archive;
    AnsweringHub hub;
    test::CScriptedServices services;
    COptionThumb options;
    FakeList pictures{CThumbList::Kind::Pictures, {1, 2, 3}};
    FakeList folder{CThumbList::Kind::FolderLinks, {5}};
    CViewThumbs view{archive.database};
};

TEST_F(LightTableTest, ClickFlowByTheSaveAnswer) {
    struct Case {
        int answer;
        int selectedAfter;
        bool shown;
    };
    for (const Case& c :
         {Case{0, 1, true}, Case{kQuerySaveFailed, 0, false}, Case{kQuerySaveDiscarded, 1, true}}) {
        Click(0);
        hub.sent.clear();
        hub.saveAnswer = c.answer;
        Click(1);
        EXPECT_EQ(view.SelectedIndex(), c.selectedAfter) << c.answer;
        // Click(1) has already moved the list's current tile. After a failed save the table must
        // move it back to 0, or the marked tile and the selected one would differ.
        EXPECT_EQ(view.TileList()->currentIndex().row(), c.selectedAfter) << c.answer;
        EXPECT_EQ(hub.ArgumentsOf(UM_SHOW_THUMB_IMAGE), c.shown ? std::vector<int>{2} : std::vector<int>{});
        EXPECT_EQ(hub.ArgumentsOf(UM_SELECT_PICTURE_ALL), c.shown ? std::vector<int>{2} : std::vector<int>{});
        // Without this, a failed answer would still be in force for the click back to tile 0.
        hub.saveAnswer = 0;
        // Back to tile 0 for the next case.
        Click(0);
    }
    // The selected tile again: nothing asked, nothing sent.
    hub.sent.clear();
    Click(0);
    EXPECT_TRUE(hub.sent.empty());
}

TEST_F(LightTableTest, AddToFolderNeedsAFolderAndAMarkedTile) {
    hub.folderSelected = 0;
    // Neither a folder nor a marked tile exists at this point, and the box speaks of the folder
    // window: that check comes first.
    view.OnCommand(Cmd::InsertMarkedIntoFolder);
    hub.folderSelected = 1;
    view.OnCommand(Cmd::InsertMarkedIntoFolder);
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 2U);
    EXPECT_TRUE(
        services.messageBoxes.ShownBoxes()[0].text.startsWith(QStringLiteral("Das Fenster 'Bildordner'")));
    EXPECT_TRUE(
        services.messageBoxes.ShownBoxes()[1].text.startsWith(QStringLiteral("Mindestens ein Eintrag")));
    EXPECT_EQ(hub.CountOf(UM_ADD_PICTURES_TO_FOLDER), 0);
    Click(2);
    view.OnCommand(Cmd::InsertMarkedIntoFolder);
    EXPECT_EQ(hub.ArgumentsOf(UM_ADD_PICTURES_TO_FOLDER), std::vector<int>{3});
}

TEST_F(LightTableTest, NegativeOrientationTakesTheStoredOne) {
    view.StopLoader();
    // Picture 2 is stored as 0, 1, which the negative values bring in; the explicit 3, 0 below
    // then replaces both.
    view.SelectPicture(2, -1, -1);
    EXPECT_EQ(view.SelectedIndex(), 1);
    EXPECT_EQ(view.Work().Tile(1).orientation, (CRotationFlip{0, 1}));
    view.SelectPicture(2, 3, 0);
    EXPECT_EQ(view.Work().Tile(1).orientation, (CRotationFlip{3, 0}));
    // A turn command reaching the table turns its tile and is not posted back.
    view.StopLoader();
    // Quarter turns wrap at four: the tile stands at 3, and one more gives 0.
    view.OnUserMessage({UM_ROTATE_FLIP, 1, 0});
    EXPECT_EQ(view.Work().Tile(1).orientation, (CRotationFlip{0, 0}));
    EXPECT_TRUE(hub.posted.empty());
}

TEST_F(LightTableTest, TheFolderListComesAndGoes) {
    // The list travels as a QObject pointer inside a QVariant, which keeps the exact type it was
    // given, hence the cast before wrapping.
    view.OnUserMessage({UM_THUMBS_LINK_LIST, QVariant::fromValue(static_cast<QObject*>(&folder)), 1});
    EXPECT_EQ(view.GetSource(), CViewThumbs::kFolderList);
    EXPECT_EQ(view.NavigationTarget(), 0);
    ASSERT_EQ(view.Tiles().Count(), 1);
    EXPECT_EQ(view.Tiles().Row(0).tile.pictureNr, 3);
    bool enabled = false;
    ASSERT_TRUE(view.HandlesCommand(Cmd::LightTablePictureList, &enabled));
    EXPECT_TRUE(enabled);

    view.OnUserMessage({UM_FOLDER_WINDOW_CLOSED, 0, 0});
    EXPECT_EQ(view.GetSource(), CViewThumbs::kPictureList);
    EXPECT_EQ(view.NavigationTarget(), kNavTargetPictureWindow);
    EXPECT_EQ(view.Tiles().Count(), 3);
    // The variable is still true from the call above, so the false expected next must have been
    // written by this call.
    view.HandlesCommand(Cmd::LightTablePictureList, &enabled);
    EXPECT_FALSE(enabled);
}

TEST_F(LightTableTest, LoadedTilesShowTheirThumbnailsOrTheBlank) {
    view.StopLoader();
    // Picture 2 has no thumbnail file.
    for (int nr : {1, 3})
        test::ThumbArchive::WriteJpeg(archive.thumbs + QStringLiteral("/%1.jpg").arg(nr), 160, 120);
    view.Refresh();
    while (view.IsLoading()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();  // the last hand-over is queued
    const auto pixmap = [this](int row) {
        return view.Tiles().data(view.Tiles().index(row), Qt::DecorationRole).value<QPixmap>();
    };
    // HasImage tells that a tile has been loaded, not that a thumbnail exists: row 1 holds the
    // blank picture and still counts.
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(view.Tiles().HasImage(row)) << row;
    EXPECT_FALSE(pixmap(0).isNull());
    EXPECT_NE(pixmap(0).cacheKey(), pixmap(1).cacheKey());
    EXPECT_NE(pixmap(2).cacheKey(), pixmap(1).cacheKey());
    // The middle of a tile: the thumbnail's colour, or the blank grey without one.
    const auto middle = [&pixmap](int row) { return pixmap(row).toImage().pixel(75, 75); };
    EXPECT_NE(middle(0), CThreadThumbLoadWork::kBlankColour);
    EXPECT_EQ(middle(1), CThreadThumbLoadWork::kBlankColour);
    EXPECT_NE(middle(2), CThreadThumbLoadWork::kBlankColour);
    test::SaveScreenshot(&view, QStringLiteral("CViewThumbs"));
}

// Runs the event loop until done says so or a minute has passed (a loader that never ends).
template <typename Done>
bool ProcessUntil(Done done) {
    // Waits by pumping events, because finished tiles are handed over through the event loop; the
    // short sleep keeps the wait from taking a whole processor. After the loop one more round
    // delivers what is still queued, and done is asked again, so a timeout returns false unless
    // the goal was reached at the last moment.
    const QDeadlineTimer deadline(60000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents();
        QThread::msleep(1);
    }
    QCoreApplication::processEvents();
    return done();
}

TEST_F(LightTableTest, AListLongerThanTheCacheLoadsOnceAndReloadsWhatScrollsBack) {
    view.StopLoader();
    // With 300 tiles more than the cache holds, at least 300 must have been dropped by the time
    // all were loaded once.
    const int count = CThumbTileModel::kCacheLimit + 300;
    std::vector<qint32> numbers;
    {
        // SQLite commits each statement by itself outside a transaction, which is slow for
        // thousands of inserts. The commit must come before the view reads the archive.
        CSqliteTransaction transaction(*CConnectionRegistry::ForPath(archive.database));
        for (int nr = 100; nr < 100 + count; ++nr) {
            archive.AddPicture(nr, QString::number(nr), 0, QString());
            test::ThumbArchive::WriteJpeg(archive.thumbs + QStringLiteral("/%1.jpg").arg(nr), 30, 20);
            numbers.push_back(nr);
        }
        transaction.Commit();
    }
    FakeList many{CThumbList::Kind::Pictures, numbers};
    view.SetPictureList(&many);
    view.show();
    bool allLoaded = false;
    // Connected before Refresh, so the signal cannot be missed.
    QObject::connect(&view, &CViewThumbs::AllTilesLoaded, &view, [&allLoaded] { allLoaded = true; });
    view.Refresh();
    // Once every tile has been loaded the loader ends: the tiles dropped from the cache wait to be shown.
    ASSERT_TRUE(ProcessUntil([&] { return allLoaded && !view.IsLoading(); }));
    int cached = 0;
    for (int row = 0; row < count; ++row) cached += view.Tiles().HasImage(row) ? 1 : 0;
    EXPECT_LE(cached, CThumbTileModel::kCacheLimit);
    // The rows on screen kept their pictures; early rows off screen were dropped.
    for (int row = 0; row < 3; ++row) EXPECT_TRUE(view.Tiles().HasImage(row)) << row;
    const int dropped = 150;
    // Row 150 was loaded early and lies off screen, so it must be among the dropped ones; without
    // this check the scroll below would prove nothing.
    ASSERT_FALSE(view.Tiles().HasImage(dropped));
    view.TileList()->scrollTo(view.Tiles().index(dropped), QAbstractItemView::PositionAtTop);
    EXPECT_TRUE(ProcessUntil([&] { return view.Tiles().HasImage(dropped) && !view.IsLoading(); }));
    EXPECT_NE(view.Tiles()
                  .data(view.Tiles().index(dropped), Qt::DecorationRole)
                  .value<QPixmap>()
                  .toImage()
                  .pixel(75, 75),
              CThreadThumbLoadWork::kBlankColour);
    test::SaveScreenshot(&view, QStringLiteral("CViewThumbs-scrolled"));

    // A window made larger shows tiles dropped before without a scroll: they load too.
    view.resize(180, 200);
    view.TileList()->scrollToTop();
    ASSERT_TRUE(ProcessUntil([&] { return !view.IsLoading(); }));
    view.resize(1200, 900);
    view.TileList()->doItemsLayout();
    std::vector<int> grey;
    // Starts at the tile in the top left corner and collects the rows without an image, up to the
    // first tile that is not wholly in the viewport. doItemsLayout has run before, so the
    // rectangles belong to the new window size.
    for (int row = view.TileList()->indexAt(QPoint(4, 4)).row(); row >= 0 && row < count; ++row) {
        if (!view.TileList()->viewport()->rect().contains(
                view.TileList()->visualRect(view.Tiles().index(row))))
            break;
        if (!view.Tiles().HasImage(row)) grey.push_back(row);
    }
    // all_of is true for an empty range, so without a dropped tile in view the wait below would
    // pass without testing anything.
    ASSERT_FALSE(grey.empty());
    EXPECT_TRUE(ProcessUntil([&] {
        return !view.IsLoading() &&
               std::all_of(grey.begin(), grey.end(), [this](int row) { return view.Tiles().HasImage(row); });
    }));
}

// A long list is read in steps from the event loop: the table stays empty meanwhile, then shows every row
// in the list's order (a gone picture gets no tile) and loads them. A refresh meanwhile reads the list
// anew, and the reading given up does not come back.
TEST_F(LightTableTest, ALongListIsReadInStepsAndThenShownWhole) {
    view.StopLoader();
    std::vector<qint32> numbers;
    {
        CSqliteTransaction transaction(*CConnectionRegistry::ForPath(archive.database));
        for (int nr = 100; nr < 100 + 25000; ++nr) {
            // Leaves out 1007, 2007 and so on up to 25007. These 25 numbers stay in the list but
            // have no picture, which is why 25000 - 25 tiles are expected.
            if (nr % 1000 != 7) archive.AddPicture(nr, QStringLiteral("N-%1").arg(nr), 0, QString());
            numbers.push_back(nr);
        }
        transaction.Commit();
    }
    // Reversed, the list runs against the order in which the pictures were inserted, so tiles in
    // archive order would fail the comparison below.
    std::reverse(numbers.begin(), numbers.end());
    FakeList many{CThumbList::Kind::Pictures, numbers};
    view.SetPictureList(&many);
    view.Refresh();
    // No event has been processed since Refresh, so the steps have not run yet: there are no
    // tiles, and loading has not begun.
    EXPECT_TRUE(view.IsFilling());
    EXPECT_EQ(view.Tiles().Count(), 0);
    EXPECT_FALSE(view.IsLoading());
    ASSERT_TRUE(ProcessUntil([&] { return !view.IsFilling(); }));
    ASSERT_EQ(view.Tiles().Count(), 25000 - 25);
    int row = 0;
    for (qint32 nr : numbers) {
        if (nr % 1000 == 7) continue;
        ASSERT_EQ(view.Tiles().Row(row).tile.pictureNr, nr) << row;
        ASSERT_EQ(view.Tiles().Row(row).caption, QStringLiteral("N-%1").arg(nr)) << row;
        ++row;
    }
    EXPECT_EQ(view.Work().Count(), view.Tiles().Count());
    // The tiles are laid out from the event loop in rows that wrap, each in its place of the grid; the
    // last one shown when selected.
    view.show();
    QListView& list = *view.TileList();
    const int last = view.Tiles().Count() - 1;
    ASSERT_TRUE(ProcessUntil([&] { return list.visualRect(view.Tiles().index(last)).isValid(); }));
    const QSize grid = list.gridSize();
    const int columns = list.viewport()->width() / grid.width();
    ASSERT_GT(columns, 1);
    // Checks both ends, a neighbour and the first tile of the second row. The column is the
    // remainder and the row the quotient: with 5 columns, the last tile 24974 would stand in
    // column 4 of row 4994, both counted from 0.
    for (int tile : {0, 1, columns, last - 1, last}) {
        const QRect place = list.visualRect(view.Tiles().index(tile));
        const QRect first = list.visualRect(view.Tiles().index(0));
        EXPECT_EQ(place.left() - first.left(), tile % columns * grid.width()) << tile;
        EXPECT_EQ(place.top() - first.top(), tile / columns * grid.height()) << tile;
    }
    // After the reversal the last number is 100, which has a picture and so belongs to the last
    // tile.
    view.SelectPicture(numbers.back(), 0, 0);
    EXPECT_EQ(view.SelectedIndex(), last);
    EXPECT_TRUE(list.viewport()->rect().contains(list.visualRect(view.Tiles().index(last)).center()));

    view.Refresh();
    EXPECT_TRUE(view.IsFilling());
    // The long list is replaced while it is being read. Three pictures are read within Refresh
    // itself, so the view is no longer filling when it returns.
    view.SetPictureList(&pictures);
    view.Refresh();
    EXPECT_FALSE(view.IsFilling());
    ASSERT_EQ(view.Tiles().Count(), 3);
    // Gives a left-over step of the abandoned reading the chance to run; it must not add tiles to
    // the three.
    for (int i = 0; i < 20; ++i) QCoreApplication::processEvents();
    EXPECT_EQ(view.Tiles().Count(), 3);
    EXPECT_EQ(view.Tiles().Row(2).caption, QStringLiteral("P-3"));
}

// Thumbnails made anew load into their tiles at their message: one picture's, then every one.
TEST_F(LightTableTest, NewThumbnailsLoadIntoTheirTiles) {
    view.show();
    ASSERT_TRUE(ProcessUntil([&] { return !view.IsLoading() && view.Tiles().HasImage(2); }));
    const auto middle = [this](int row) {
        return view.Tiles()
            .data(view.Tiles().index(row), Qt::DecorationRole)
            .value<QPixmap>()
            .toImage()
            .pixel(75, 75);
    };
    for (int row = 0; row < 3; ++row) ASSERT_EQ(middle(row), CThreadThumbLoadWork::kBlankColour) << row;
    // Looks at the colour and not at HasImage, which is already true here for the blank tiles.
    const auto loaded = [&](std::initializer_list<int> rows) {
        return ProcessUntil([&] {
            if (view.IsLoading()) return false;
            for (int row : rows)
                if (middle(row) == CThreadThumbLoadWork::kBlankColour) return false;
            return true;
        });
    };

    for (int nr : {1, 2, 3})
        test::ThumbArchive::WriteJpeg(archive.thumbs + QStringLiteral("/%1.jpg").arg(nr), 160, 120);
    // The argument is a picture number, and 2 is the tile in row 1. All three files exist by now,
    // so rows 0 and 2 staying blank shows that just the named picture was loaded anew; the 0
    // further down stands for all of them.
    view.OnUserMessage(CUserMessage{UM_THUMBNAILS_MADE, 2, 0});
    EXPECT_TRUE(loaded({1}));
    EXPECT_EQ(middle(0), CThreadThumbLoadWork::kBlankColour);
    EXPECT_EQ(middle(2), CThreadThumbLoadWork::kBlankColour);
    view.OnUserMessage(CUserMessage{UM_THUMBNAILS_MADE, 0, 0});
    EXPECT_TRUE(loaded({0, 1, 2}));
}

TEST_F(LightTableTest, NavigationPostsWithTheTargetOfTheListShown) {
    view.OnCommand(Cmd::NavLast);
    EXPECT_EQ(view.TileList()->currentIndex().row(), 2);
    // From the last tile the next one is the first: row 2 goes to row 0. Both commands move the
    // tile here and also post their message, with the target of the list shown.
    view.OnCommand(Cmd::NavNext);
    EXPECT_EQ(view.TileList()->currentIndex().row(), 0);
    ASSERT_EQ(hub.posted.size(), 2U);
    EXPECT_EQ(hub.posted[0].message, UM_NAV_LAST);
    EXPECT_EQ(hub.posted[1].wParam.toInt(), kNavTargetPictureWindow);
}

}  // namespace
}  // namespace zv
