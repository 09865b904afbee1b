/*
 * Produces one tile per LoadNext call: the cursor picks it, its thumbnail is read, turned, fitted
 * into a square and handed to m_deliver. Tiles, loaded flags and cursor are changed under m_lock,
 * so SetOrientation, Invalidate and MoveCursor can steer a run under way. SetTiles comes first,
 * then Init, then LoadNext until it returns false. A finished full run leaves the cursor at
 * Count(), so the next one needs Init again.
 */
#include "CThreadThumbLoadWork.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "PictureFilePath.h"
#include "RotatedImage.h"

namespace zv {

namespace {

QImage ReadFile(const QString& path) {
    QImageReader reader(path);
    // The file as stored: the picture's own orientation is applied by its rotation code.
    reader.setAutoTransform(false);
    return reader.read();
}

}  // namespace

CThreadThumbLoadWork::CThreadThumbLoadWork() : m_reader(ReadFile) {}

void CThreadThumbLoadWork::SetTiles(std::vector<CThumbTile> tiles) {
    const std::scoped_lock lock(m_lock);
    m_tiles = std::move(tiles);
    m_loaded.assign(m_tiles.size(), 0);
    m_cursor = 0;
}

void CThreadThumbLoadWork::SetOrientation(int index, CRotationFlip orientation) {
    const std::scoped_lock lock(m_lock);
    if (index < 0 || index >= Count()) return;
    // Negative codes count as 0, so {-1, 2} is kept as {0, 2}; the cleared flag makes the tile due
    // again.
    m_tiles[index].orientation = {std::max(orientation.rotation, 0), std::max(orientation.flip, 0)};
    m_loaded[index] = 0;
}

void CThreadThumbLoadWork::Invalidate(int index) {
    const std::scoped_lock lock(m_lock);
    if (index >= 0 && index < Count()) m_loaded[index] = 0;
}

void CThreadThumbLoadWork::MoveCursor(int index) {
    const std::scoped_lock lock(m_lock);
    if (index >= 0 && index < Count()) m_cursor = index;
}

CThumbTile CThreadThumbLoadWork::Tile(int index) const {
    const std::scoped_lock lock(m_lock);
    return index >= 0 && index < Count() ? m_tiles[index] : CThumbTile{};
}

bool CThreadThumbLoadWork::IsLoaded(int index) const {
    const std::scoped_lock lock(m_lock);
    return index >= 0 && index < Count() && m_loaded[index] != 0;
}

void CThreadThumbLoadWork::Init() {
    const std::scoped_lock lock(m_lock);
    m_singleTile = m_startIndex >= 0;
    // A single-tile run keeps the flags, so a tile already loaded is not delivered again unless
    // Invalidate or SetOrientation cleared it.
    if (!m_singleTile && !m_keepLoaded) std::fill(m_loaded.begin(), m_loaded.end(), 0);
    m_cursor = std::clamp(m_startIndex, 0, std::max(Count() - 1, 0));
}

bool CThreadThumbLoadWork::LoadNext() {
    if (m_tiles.empty()) return false;
    int index = 0;
    bool take = false;
    CThumbTile tile;
    {
        const std::scoped_lock lock(m_lock);
        index = m_cursor;
        if (m_loaded[index] == 0) {
            tile = m_tiles[index];
            // Set before the slow read, not after: an Invalidate or SetOrientation arriving
            // meanwhile clears the flag again, and the tile is taken once more.
            m_loaded[index] = 1;
            take = true;
        }
    }
    if (take) {
        QImage image;
        if (tile.pictureNr > 0) {
            const QImage thumbnail = m_reader(ThumbnailFilePath(m_folder, tile.pictureNr));
            if (!thumbnail.isNull() && thumbnail.width() > 0 && thumbnail.height() > 0)
                image = RenderTile(thumbnail, RotationCode(tile.orientation), m_quality <= 1);
        }
        if (m_deliver) m_deliver(index, image);
    }
    if (m_singleTile) return false;
    const std::scoped_lock lock(m_lock);
    // Advances only if MoveCursor did not move the cursor during the read. Past the end it goes to
    // the first unloaded tile: 3 tiles begun at 2 load as 2, 0, 1, then a call that loads nothing
    // ends the run.
    if (m_cursor == index) ++m_cursor;
    if (m_cursor >= Count()) {
        const auto unloaded = std::find(m_loaded.begin(), m_loaded.end(), 0);
        m_cursor = static_cast<int>(unloaded - m_loaded.begin());
    }
    return m_cursor < Count();
}

QRect CThreadThumbLoadWork::TileFrame(QSize size) {
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0) return {};
    // The longer side fills the tile, the other is centred: 400 x 200 gets half of kTileSize as
    // height, with a quarter free above.
    if (w > h) {
        const int height = h * kTileSize / w;
        return {0, (kTileSize - height) / 2, kTileSize, height};
    }
    const int width = w * kTileSize / h;
    return {(kTileSize - width) / 2, 0, width, kTileSize};
}

QImage CThreadThumbLoadWork::RenderTile(const QImage& thumbnail, int rotationCode, bool smooth) {
    const QImage turned = rotationCode != 0 ? RotatedImage(thumbnail, rotationCode) : thumbnail;
    QImage tile(kTileSize, kTileSize, QImage::Format_RGB32);
    tile.fill(kBlankColour);
    const QRect frame = TileFrame(turned.size());
    QPainter painter(&tile);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
    painter.drawImage(frame, turned);
    painter.end();
    return tile;
}

}  // namespace zv
