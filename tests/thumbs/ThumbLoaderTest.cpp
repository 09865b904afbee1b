#include <gtest/gtest.h>

#include <QColor>
#include <QPainter>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CThreadThumbLoadWork.h"
#include "CThumbLoader.h"
#include "CThumbTiles.h"
#include "CTilePool.h"
#include "CameraFiles.h"
#include "RotatedImage.h"
#include "ThumbArchive.h"

namespace zv {
namespace {

TEST(ThumbTile, FitsAndCentresTheThumbnail) {
    struct Case {
        QSize size;
        QRect frame;
    };
    const Case cases[] = {
        {{300, 200}, {0, 25, 150, 100}}, {{200, 300}, {25, 0, 100, 150}}, {{150, 150}, {0, 0, 150, 150}},
        {{40, 40}, {0, 0, 150, 150}},    {{150, 1}, {0, 74, 150, 1}},
    };
    for (const Case& c : cases) EXPECT_EQ(CThreadThumbLoadWork::TileFrame(c.size), c.frame) << c.size.width();
}

// The colour at the centre of each quarter of a tile, clockwise from the top left, as letters
// (w white, r red, g green, b blue, - grey).
std::string Quarters(const QImage& tile, QRect frame) {
    std::string letters;
    const int x0 = frame.left() + frame.width() / 4;
    const int x1 = frame.left() + frame.width() * 3 / 4;
    const int y0 = frame.top() + frame.height() / 4;
    const int y1 = frame.top() + frame.height() * 3 / 4;
    for (const QPoint point : {QPoint(x0, y0), QPoint(x1, y0), QPoint(x1, y1), QPoint(x0, y1)}) {
        const QColor c = tile.pixelColor(point);
        letters += c.red() > 200 && c.green() > 200 ? 'w' : c.red() > 200 ? 'r' : c.green() > 200 ? 'g' : 'b';
    }
    return letters;
}

TEST(ThumbTile, TurnsAndMirrorsByTheRotationCode) {
    // Quarters of the picture: white top left, red top right, blue bottom right, green bottom left.
    const QImage picture = test::QuarterPicture(300, 200);
    struct Case {
        int code;
        QRect frame;
        const char* quarters;
    };
    const Case cases[] = {
        {0, {0, 25, 150, 100}, "wrbg"}, {2, {25, 0, 100, 150}, "gwrb"},  // one quarter turn clockwise
        {1, {0, 25, 150, 100}, "rwgb"},                                  // mirrored left to right
        {4, {0, 25, 150, 100}, "bgwr"}, {3, {25, 0, 100, 150}, "wgbr"},
    };
    for (const Case& c : cases) {
        const QImage tile = CThreadThumbLoadWork::RenderTile(picture, c.code, true);
        ASSERT_EQ(tile.size(), QSize(150, 150));
        EXPECT_EQ(Quarters(tile, c.frame), c.quarters) << c.code;
        EXPECT_EQ(tile.pixel(0, 0),
                  c.frame.topLeft() == QPoint(0, 0) ? tile.pixel(0, 0) : CThreadThumbLoadWork::kBlankColour);
    }
}

// A picture whose every pixel differs from its neighbours, so a pixel out of place shows.
QImage NoisePicture(QSize size, QImage::Format format) {
    QImage picture(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y,
                             qRgb((x * 37 + y * 11) % 256, (x * 5 + y * 73) % 256, (x * y + 3 * x) % 256));
    return picture.convertToFormat(format);
}

// The tile as Qt turns and draws it: the oracle for thumbnails that need no scaling.
QImage QtTile(const QImage& thumbnail, int code) {
    const QImage turned = RotatedImage(thumbnail, code);
    QImage tile(150, 150, QImage::Format_RGB32);
    tile.fill(CThreadThumbLoadWork::kBlankColour);
    QPainter painter(&tile);
    painter.drawImage(CThreadThumbLoadWork::TileFrame(turned.size()), turned);
    painter.end();
    return tile;
}

TEST(ThumbTile, ThumbnailsOfTileSizeLandPixelForPixelAsQtTurnsThem) {
    // The last is too thin for a pixel of the tile: the tile stays blank.
    const QSize sizes[] = {{150, 100}, {100, 150}, {150, 150}, {150, 1}, {7, 150}, {1, 1000}};
    for (const QSize size : sizes) {
        for (const QImage::Format format : {QImage::Format_RGB32, QImage::Format_Grayscale8}) {
            const QImage thumbnail = NoisePicture(size, format);
            // Codes outside 0 to 7 leave the thumbnail as it is.
            for (int code = -1; code <= 8; ++code) {
                const QImage tile = CThreadThumbLoadWork::RenderTile(thumbnail, code, true);
                EXPECT_EQ(tile.format(), QImage::Format_RGB32);
                EXPECT_TRUE(tile == QtTile(thumbnail, code))
                    << size.width() << "x" << size.height() << " format " << format << " code " << code;
            }
        }
    }
}

TEST(ThumbTile, TransparentPartsShowTheBlankGrey) {
    QImage thumbnail(150, 100, QImage::Format_ARGB32);
    thumbnail.fill(Qt::transparent);
    for (int y = 0; y < 100; ++y)
        for (int x = 75; x < 150; ++x) thumbnail.setPixel(x, y, qRgba(255, 0, 0, 255));
    // A quarter turn clockwise puts the red right half at the bottom.
    const QImage tile = CThreadThumbLoadWork::RenderTile(thumbnail, 2, true);
    EXPECT_EQ(tile.pixel(75, 30), CThreadThumbLoadWork::kBlankColour);
    EXPECT_EQ(tile.pixel(75, 120), qRgb(255, 0, 0));
    EXPECT_EQ(tile.pixel(10, 75), CThreadThumbLoadWork::kBlankColour);
}

TEST(ThumbTile, LargeThumbnailFilesAreReadToTheirFrame) {
    // Through the loader's own reader: a thumbnail larger than a tile, a small one and one needing a turn.
    QTemporaryDir folder;
    test::ThumbArchive::WriteJpeg(folder.filePath(QStringLiteral("1.jpg")), 600, 400);
    test::ThumbArchive::WriteJpeg(folder.filePath(QStringLiteral("2.jpg")), 60, 40);
    test::ThumbArchive::WriteJpeg(folder.filePath(QStringLiteral("3.jpg")), 400, 600);
    CThreadThumbLoadWork work;
    work.SetTiles({{1, {}}, {2, {1, 0}}, {3, {1, 1}}});
    work.SetThumbFolder(folder.path());
    std::vector<QImage> tiles(3);
    work.SetDeliver([&tiles](int index, const QImage& image) { tiles[static_cast<size_t>(index)] = image; });
    work.Init();
    while (work.LoadNext()) {
    }
    struct Case {
        QRect frame;
        const char* quarters;
    };
    const Case cases[] = {
        {{0, 25, 150, 100}, "wrbg"}, {{25, 0, 100, 150}, "gwrb"}, {{0, 25, 150, 100}, "wgbr"}};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(tiles[i].size(), QSize(150, 150)) << i;
        EXPECT_EQ(Quarters(tiles[i], cases[i].frame), cases[i].quarters) << i;
        const QPoint outside = cases[i].frame.top() > 0 ? QPoint(75, 2) : QPoint(2, 75);
        EXPECT_EQ(tiles[i].pixel(outside), CThreadThumbLoadWork::kBlankColour) << i;
    }
}

TEST(TilePool, MemoryComesBackWhenTheLastCopyOfATileGoes) {
    auto pool = CTilePool::Create({150, 150});
    const uchar* first = nullptr;
    {
        QImage tile = pool->NewTile();
        ASSERT_EQ(tile.size(), QSize(150, 150));
        ASSERT_EQ(tile.format(), QImage::Format_RGB32);
        tile.fill(Qt::red);
        first = tile.constBits();
        const QImage copy = tile;
        tile = QImage();
        // A copy still shows the tile: nothing came back yet.
        EXPECT_EQ(pool->KeptCount(), 0U);
        EXPECT_EQ(copy.pixel(149, 149), qRgb(255, 0, 0));
    }
    EXPECT_EQ(pool->KeptCount(), 1U);
    const QImage again = pool->NewTile();
    EXPECT_EQ(again.constBits(), first);
    EXPECT_EQ(pool->KeptCount(), 0U);

    // No more than the pool keeps; tiles that outlive their pool free their own memory.
    std::vector<QImage> tiles;
    for (size_t i = 0; i < CTilePool::kKept + 10; ++i) tiles.push_back(pool->NewTile());
    tiles.resize(5);
    EXPECT_EQ(pool->KeptCount(), CTilePool::kKept);
    pool.reset();
    tiles.clear();
}

// A thumbnail source the test paces: each read waits until the test lets one more through.
class GatedReader {
  public:
    QImage Read(const QString& path) {
        std::unique_lock lock(m_lock);
        reads.push_back(path);
        m_changed.notify_all();
        m_changed.wait(lock, [this] { return m_allowed > 0 || m_open; });
        if (!m_open) --m_allowed;
        return QImage(30, 20, QImage::Format_RGB32);
    }
    void Allow(int count) {
        const std::scoped_lock lock(m_lock);
        m_allowed += count;
        m_changed.notify_all();
    }
    void Open() {
        const std::scoped_lock lock(m_lock);
        m_open = true;
        m_changed.notify_all();
    }
    void WaitForReads(size_t count) {
        std::unique_lock lock(m_lock);
        m_changed.wait(lock, [this, count] { return reads.size() >= count; });
    }
    std::vector<QString> reads;

  private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    int m_allowed = 0;
    bool m_open = false;
};

struct Delivered {
    int index;
    bool blank;
};

class ThumbLoaderTest : public ::testing::Test {
  protected:
    ThumbLoaderTest() {
        std::vector<CThumbTile> tiles;
        for (int nr = 1; nr <= 6; ++nr) tiles.push_back({nr, {}});
        tiles[3].pictureNr = 0;  // a row without picture
        work.SetTiles(tiles);
        work.SetThumbFolder(QStringLiteral("/thumbs"));
        work.SetReader([this](const QString& path) { return reader.Read(path); });
        work.SetDeliver([this](int index, const QImage& image) {
            const std::scoped_lock lock(deliveredLock);
            delivered.push_back({index, image.isNull()});
        });
    }
    std::vector<int> DeliveredIndexes() {
        const std::scoped_lock lock(deliveredLock);
        std::vector<int> indexes;
        for (const Delivered& d : delivered) indexes.push_back(d.index);
        return indexes;
    }

    GatedReader reader;
    CThreadThumbLoadWork work;
    std::mutex deliveredLock;
    std::vector<Delivered> delivered;
};

TEST_F(ThumbLoaderTest, AFullRunLoadsEveryTileOnceInOrder) {
    reader.Open();
    work.Init();
    while (work.LoadNext()) {
    }
    EXPECT_EQ(DeliveredIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_TRUE(delivered[3].blank);
    EXPECT_FALSE(delivered[4].blank);
    EXPECT_EQ(reader.reads.size(), 5U);
    EXPECT_FALSE(work.LoadNext());
}

TEST_F(ThumbLoaderTest, ATurnDuringARunIsLoadedAgainBeforeTheRunEnds) {
    CThumbLoader loader(work);
    loader.Start();
    reader.Allow(1);
    reader.WaitForReads(2);  // tile 0 done, tile 1 being read
    work.SetOrientation(0, {1, 0});
    reader.Open();
    while (loader.IsRunning()) QThread::msleep(1);
    ASSERT_TRUE(loader.Stop());
    // Tile 3 has no picture: it is delivered blank without a read.
    EXPECT_EQ(DeliveredIndexes(), (std::vector<int>{0, 1, 2, 3, 4, 5, 0}));
    EXPECT_EQ(reader.reads.size(), 6U);
    EXPECT_EQ(reader.reads.back(), QStringLiteral("/thumbs/1.jpg"));
    EXPECT_TRUE(delivered[3].blank);
    EXPECT_EQ(work.Tile(0).orientation, (CRotationFlip{1, 0}));
}

TEST_F(ThumbLoaderTest, SingleTileModeLoadsThatTileOnly) {
    reader.Open();
    work.Init();
    while (work.LoadNext()) {
    }
    // Also a loader with several threads loads the one tile once.
    for (const int threads : {1, 3}) {
        delivered.clear();
        work.SetOrientation(4, {-1, -1});
        EXPECT_EQ(work.Tile(4).orientation, (CRotationFlip{0, 0}));
        work.SetStartIndex(4);
        CThumbLoader loader(work, threads);
        loader.Start();
        while (loader.IsRunning()) QThread::msleep(1);
        loader.Stop();
        EXPECT_EQ(DeliveredIndexes(), std::vector<int>{4}) << threads;
    }
}

TEST_F(ThumbLoaderTest, StopEndsAfterTheTileBeingLoadedAndNeverKillsTheThread) {
    CThumbLoader loader(work);
    loader.Start();
    reader.Allow(1);
    reader.WaitForReads(2);
    // The loader is inside its second read; a short wait cannot see it end.
    EXPECT_FALSE(loader.Stop(20));
    EXPECT_TRUE(loader.IsRunning());
    reader.Allow(1);
    EXPECT_TRUE(loader.Stop());
    EXPECT_FALSE(loader.IsRunning());
    EXPECT_EQ(DeliveredIndexes(), (std::vector<int>{0, 1}));
    // A new start after a stop goes on normally.
    reader.Open();
    delivered.clear();
    loader.Start();
    while (loader.IsRunning()) QThread::msleep(1);
    EXPECT_EQ(DeliveredIndexes().size(), 6U);
}

TEST_F(ThumbLoaderTest, StopWithSeveralThreadsEndsEachAfterItsTile) {
    CThumbLoader loader(work, 3);
    loader.Start();
    reader.WaitForReads(3);  // every thread inside a read
    EXPECT_FALSE(loader.Stop(20));
    EXPECT_TRUE(loader.IsRunning());
    reader.Allow(3);
    EXPECT_TRUE(loader.Stop());
    EXPECT_FALSE(loader.IsRunning());
    std::vector<int> indexes = DeliveredIndexes();
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(reader.reads.size(), 3U);
    // The next run loads the rest, without loading those again.
    reader.Open();
    work.SetKeepLoaded(true);
    loader.Start();
    while (loader.IsRunning()) QThread::msleep(1);
    indexes = DeliveredIndexes();
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

// Every tile of a long list loaded by several threads, some turned while the run goes on: each tile is
// delivered, the last delivery of each shows its orientation as it is at the end, and a tile not turned
// is delivered once.
TEST(ThumbLoaderThreads, EachTileOnceTurnedAsItIsNow) {
    constexpr int kCount = 300;
    const QImage picture = test::QuarterPicture(30, 20);
    CThreadThumbLoadWork work;
    std::vector<CThumbTile> tiles;
    for (int nr = 1; nr <= kCount; ++nr) tiles.push_back({nr, {nr % 4, (nr / 4) % 2}});
    work.SetTiles(tiles);
    work.SetReader([&picture](const QString&) { return picture; });
    std::mutex lock;
    std::vector<int> deliveries(kCount, 0);
    std::vector<QImage> last(kCount);
    work.SetDeliver([&](int index, const QImage& image) {
        const std::scoped_lock guard(lock);
        ++deliveries[static_cast<size_t>(index)];
        last[static_cast<size_t>(index)] = image;
    });
    CThumbLoader loader(work, 3);
    loader.Start();
    std::vector<char> turned(kCount, 0);
    for (int index = 0; index < kCount; index += 7) {
        work.SetOrientation(index, {(index + 1) % 4, 1});
        turned[static_cast<size_t>(index)] = 1;
        QThread::usleep(50);
    }
    while (loader.IsRunning()) QThread::msleep(1);
    ASSERT_TRUE(loader.Stop());
    // Turns that came after the threads ended are loaded by the next run, as the light table starts one.
    bool left = false;
    for (int index = 0; index < kCount; ++index) left = left || !work.IsLoaded(index);
    if (left) {
        work.SetKeepLoaded(true);
        loader.Start();
        while (loader.IsRunning()) QThread::msleep(1);
    }
    for (int index = 0; index < kCount; ++index) {
        const auto at = static_cast<size_t>(index);
        EXPECT_TRUE(work.IsLoaded(index)) << index;
        if (!turned[at]) {
            EXPECT_EQ(deliveries[at], 1) << index;
        }
        EXPECT_GE(deliveries[at], 1) << index;
        const int code = RotationCode(work.Tile(index).orientation);
        EXPECT_TRUE(last[at] == CThreadThumbLoadWork::RenderTile(picture, code, true)) << index;
    }
}

TEST(ThumbNavigation, EdgesOfTheTileList) {
    using N = ThumbNavigation;
    struct Case {
        N step;
        int count;
        int selected;
        int index;
        bool post;
    };
    const Case cases[] = {
        {N::First, 0, -1, -1, false},     {N::Next, 0, -1, -1, false},      {N::First, 30, 7, 0, true},
        {N::Last, 30, -1, 29, true},      {N::Next, 30, 29, 0, true},       {N::Next, 30, -1, -1, false},
        {N::Previous, 30, 0, 29, true},   {N::Previous, 30, -1, -1, false}, {N::Back10, 30, 10, 0, true},
        {N::Back10, 30, 9, 29, true},     {N::Forward10, 30, 20, 0, true},  {N::Forward10, 30, 19, 29, true},
        {N::Forward10, 30, -1, -1, true}, {N::Back10, 30, -1, -1, true},
    };
    for (const Case& c : cases) {
        const CThumbStep step = CThumbTiles::Navigate(c.step, c.count, c.selected);
        EXPECT_EQ(step.index, c.index) << static_cast<int>(c.step) << " " << c.selected;
        EXPECT_EQ(step.post, c.post) << static_cast<int>(c.step) << " " << c.selected;
    }
}

TEST(ThumbTiles, RowsOfBothListsAndStoredOrientations) {
    const test::ThumbArchive archive;
    archive.AddPicture(1, QStringLiteral("X-1"), 0, QString(), 1, 0);
    archive.AddPicture(2, QStringLiteral("X-1"), 0, QString(), 0, 1);  // the same number, another picture
    archive.AddFolderLink(10, 1, 2);
    archive.AddFolderLink(11, 1, 1);
    archive.AddFolderLink(12, 1, 77);  // its picture is gone
    const CThumbTiles tiles(archive.database);

    const auto folder = tiles.FromFolderLinks({10, 11, 12});
    ASSERT_EQ(folder.size(), 3U);
    EXPECT_EQ(folder[0].tile.pictureNr, 2);
    EXPECT_EQ(folder[0].tile.orientation, (CRotationFlip{0, 1}));
    EXPECT_EQ(folder[1].tile.pictureNr, 1);
    EXPECT_EQ(folder[1].caption, QStringLiteral("X-1"));
    EXPECT_EQ(folder[2].tile.pictureNr, 0);

    const auto pictures = tiles.FromPictures({2, 77, 1});
    ASSERT_EQ(pictures.size(), 2U);
    EXPECT_EQ(pictures[1].tile.pictureNr, 1);
    EXPECT_EQ(pictures[1].tile.orientation, (CRotationFlip{1, 0}));

    EXPECT_EQ(tiles.StoredOrientation(2), (CRotationFlip{0, 1}));
    EXPECT_FALSE(tiles.StoredOrientation(77).has_value());
}

TEST(ThumbTiles, LongListsKeepTheirOrderAcrossReadingChunks) {
    const test::ThumbArchive archive;
    {
        CSqliteTransaction transaction(*CConnectionRegistry::ForPath(archive.database));
        for (int nr = 1; nr <= 1300; ++nr) {
            archive.AddPicture(nr, QStringLiteral("N-%1").arg(nr), 0, QString(), nr % 4, nr % 2);
            archive.AddFolderLink(5000 + nr, 1, nr);
        }
        archive.AddFolderLink(9999, 1, 7777);  // its picture is gone
        transaction.Commit();
    }
    // Backwards, with missing pictures and repeats spread over several chunks.
    std::vector<qint32> keys;
    for (int nr = 1310; nr >= 1; nr -= 3) keys.push_back(nr);
    keys.push_back(1300);
    keys.push_back(1);
    std::vector<qint32> links;
    for (const qint32 nr : keys) links.push_back(nr <= 1300 ? 5000 + nr : 9999);
    const CThumbTiles tiles(archive.database);

    const auto pictures = tiles.FromPictures(keys);
    std::vector<qint32> expected;
    for (const qint32 nr : keys)
        if (nr <= 1300) expected.push_back(nr);
    ASSERT_EQ(pictures.size(), expected.size());
    const auto folder = tiles.FromFolderLinks(links);
    ASSERT_EQ(folder.size(), keys.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        const qint32 nr = expected[i];
        EXPECT_EQ(pictures[i].tile.pictureNr, nr) << i;
        EXPECT_EQ(pictures[i].caption, QStringLiteral("N-%1").arg(nr)) << i;
        EXPECT_EQ(pictures[i].tile.orientation, (CRotationFlip{nr % 4, nr % 2})) << i;
    }
    for (size_t i = 0; i < keys.size(); ++i) {
        EXPECT_EQ(folder[i].tile.pictureNr, keys[i] <= 1300 ? keys[i] : 0) << i;
        EXPECT_EQ(folder[i].caption.isEmpty(), keys[i] > 1300) << i;
    }
}

}  // namespace
}  // namespace zv
