#pragma once
#include <QImage>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "CTilePool.h"
#include "PictureRotation.h"

namespace zv {

// One tile of the light table: the picture it shows (0: none) and its orientation.
struct CThumbTile {
    qint32 pictureNr = 0;
    CRotationFlip orientation;
};

// The loader's state, shared by the light table (UI thread) and the loader's threads. The tiles, folder and
// quality are set only while no loader runs; cursor, loaded flags and orientations are shared under one
// lock: a loader thread takes a tile's orientation, marks it loaded and moves the cursor past it in one
// step, the UI thread changes an orientation and clears the flag in one step, so a change made while the
// tile loads is loaded again. Several threads may call LoadNext at once; each tile goes to one of them.
class CThreadThumbLoadWork {
  public:
    static constexpr int kTileSize = 150;
    // The light grey of a tile without its picture.
    static constexpr QRgb kBlankColour = 0xFFCDCDCD;

    // Reads a thumbnail file; a null image for a missing or unreadable one. Called on the loader's threads.
    using Reader = std::function<QImage(const QString& path)>;
    // Receives each loaded tile (on a loader thread, maybe on several at once): its index and its 150 x 150
    // image, null for a tile without a thumbnail.
    using Deliver = std::function<void(int index, const QImage& image)>;

    CThreadThumbLoadWork();
    virtual ~CThreadThumbLoadWork() = default;

    void SetTiles(std::vector<CThumbTile> tiles);
    void SetThumbFolder(const QString& folder) { m_folder = folder; }
    void SetQuality(int quality) { m_quality = quality; }
    void SetReader(Reader reader) { m_reader = std::move(reader); }
    void SetDeliver(Deliver deliver) { m_deliver = std::move(deliver); }
    // -1: every tile from the first; 0 or more: that tile only.
    void SetStartIndex(int index) { m_startIndex = index; }
    // A run over every tile that keeps the loaded flags: it loads only the tiles marked again.
    void SetKeepLoaded(bool keep) { m_keepLoaded = keep; }

    // Both clear the tile's loaded flag; a negative value gives 0.
    void SetOrientation(int index, CRotationFlip orientation);
    // Marks a tile to be loaded again (its image was dropped).
    void Invalidate(int index);
    // The next tile a running loader takes (a click or scrolling moves it).
    void MoveCursor(int index);
    int Count() const { return static_cast<int>(m_tiles.size()); }
    CThumbTile Tile(int index) const;
    bool IsLoaded(int index) const;
    bool IsSingleTile() const { return m_singleTile; }

    // Clears every loaded flag (a full run unless the flags are kept) and puts the cursor at the start.
    void Init();
    // Loads the first tile not loaded from the cursor on (then from the start); in single-tile mode that
    // tile only. False when no work is left.
    bool LoadNext();

    // Where a thumbnail of size lands in its tile: fitted into 150 x 150 and centred.
    static QRect TileFrame(QSize size);
    // The tile of a thumbnail: turned and mirrored by the rotation code, fitted and centred on light grey.
    // Smooth scales with filtering where the thumbnail's size is not that of its frame.
    static QImage RenderTile(const QImage& thumbnail, int rotationCode, bool smooth);
    // The same drawn into tile, an RGB32 image of 150 x 150.
    static void DrawTile(const QImage& thumbnail, int rotationCode, bool smooth, QImage& tile);

  private:
    // The first tile not loaded from the cursor on, then from the start; -1 when all are. Under the lock.
    int NextUnloaded() const;
    void SetLoaded(size_t index, bool loaded);

    std::vector<CThumbTile> m_tiles;
    std::vector<char> m_loaded;
    size_t m_unloaded = 0;
    int m_singleIndex = 0;
    QString m_folder;
    int m_quality = 1;
    int m_startIndex = -1;
    bool m_singleTile = false;
    bool m_keepLoaded = false;
    int m_cursor = 0;
    Reader m_reader;
    Deliver m_deliver;
    std::shared_ptr<CTilePool> m_pool;
    mutable std::mutex m_lock;
};

}  // namespace zv
