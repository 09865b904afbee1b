/*
 * Loads thumbnails and draws them as square tiles for the light table. SetTiles fills the list,
 * Init chooses between a full run and a single tile, and loader threads then call LoadNext until
 * it returns false. LoadNext picks a tile under the lock but reads, draws and delivers it outside,
 * so that slow files do not block the UI thread or other loaders. The count of unloaded tiles
 * changes together with the flags and tells when the work is done.
 */
#include "CThreadThumbLoadWork.h"

#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "ImageLimits.h"
#include "PictureFilePath.h"
#include "RotatedImage.h"

namespace zv {

namespace {

QImage ReadFile(const QString& path) {
    ApplyImageMemoryLimit();
    QImageReader reader(path);
    // The file as stored: the picture's own orientation is applied by its rotation code.
    reader.setAutoTransform(false);
    // A thumbnail larger than a tile is decoded at its frame's size (JPEG scales while it decodes).
    const QSize size = reader.size();
    // The frame is taken from the stored size, before any turn: 3000 x 2000 is decoded at 150 x
    // 100. DrawTile scales again if the turned frame needs another size.
    if (size.width() > CThreadThumbLoadWork::kTileSize || size.height() > CThreadThumbLoadWork::kTileSize)
        reader.setScaledSize(CThreadThumbLoadWork::TileFrame(size).size());
    return reader.read();
}

// Copies an opaque 32-bit image into target at origin, turned and mirrored by a rotation code from 0 to 7:
// each target pixel reads its source pixel through a start and a step per column and per row.
void TurnInto(const QImage& source, int rotationCode, QImage& target, QPoint origin) {
    // Counted in pixels of four bytes, since the steps below move a QRgb pointer; it can exceed
    // the width when lines are padded.
    const qptrdiff stride = source.bytesPerLine() / 4;
    const qptrdiff w = source.width();
    const qptrdiff h = source.height();
    // The lowest bit of the code is the mirror, the rest the number of quarter turns: code 3 is
    // one quarter turn, mirrored.
    const bool quarter = (rotationCode / 2) % 2 != 0;
    const qptrdiff targetWidth = quarter ? h : w;
    const qptrdiff targetHeight = quarter ? w : h;
    // The mirror reverses the target's columns: column x reads column first + sign * x of the turned image.
    const qptrdiff first = rotationCode % 2 != 0 ? targetWidth - 1 : 0;
    const qptrdiff sign = rotationCode % 2 != 0 ? -1 : 1;
    qptrdiff start = 0;
    qptrdiff column = 0;
    qptrdiff row = 0;
    switch (rotationCode / 2) {
        case 0:
            start = first, column = sign, row = stride;
            break;
        case 1:  // a quarter turn clockwise: the left column becomes the top row
            // For a 3 x 2 source with stride 3 and code 2, start is 3, column -3 and row 1, so the
            // target rows read pixels 3 0, 4 1 and 5 2.
            start = (h - 1 - first) * stride, column = -sign * stride, row = 1;
            break;
        case 2:
            start = (h - 1) * stride + w - 1 - first, column = -sign, row = -stride;
            break;
        default:
            // Three quarter turns clockwise: the right column, read downwards, becomes the top
            // row.
            start = first * stride + w - 1, column = sign * stride, row = -1;
            break;
    }
    const auto* pixels = reinterpret_cast<const QRgb*>(source.constBits());
    for (qptrdiff y = 0; y < targetHeight; ++y) {
        auto* out = reinterpret_cast<QRgb*>(target.scanLine(origin.y() + static_cast<int>(y))) + origin.x();
        const QRgb* in = pixels + start + y * row;
        for (qptrdiff x = 0; x < targetWidth; ++x, in += column) out[x] = *in;
    }
}

}  // namespace

CThreadThumbLoadWork::CThreadThumbLoadWork()
    : m_reader(ReadFile), m_pool(CTilePool::Create({kTileSize, kTileSize})) {}

void CThreadThumbLoadWork::SetTiles(std::vector<CThumbTile> tiles) {
    const std::scoped_lock lock(m_lock);
    m_tiles = std::move(tiles);
    // Flags and count are reset together; the count must always equal the number of zero flags.
    m_loaded.assign(m_tiles.size(), 0);
    m_unloaded = m_tiles.size();
    m_cursor = 0;
}

// Expects the lock to be held and the index to be checked. An unchanged flag returns early, or the
// count would drift.
void CThreadThumbLoadWork::SetLoaded(size_t index, bool loaded) {
    if ((m_loaded[index] != 0) == loaded) return;
    m_loaded[index] = loaded ? 1 : 0;
    if (loaded)
        --m_unloaded;
    else
        ++m_unloaded;
}

void CThreadThumbLoadWork::SetOrientation(int index, CRotationFlip orientation) {
    const std::scoped_lock lock(m_lock);
    if (index < 0 || index >= Count()) return;
    m_tiles[index].orientation = {std::max(orientation.rotation, 0), std::max(orientation.flip, 0)};
    SetLoaded(index, false);
}

void CThreadThumbLoadWork::Invalidate(int index) {
    const std::scoped_lock lock(m_lock);
    if (index >= 0 && index < Count()) SetLoaded(index, false);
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
    // A single-tile run leaves the flags alone, so LoadNext loads that tile only if its flag was
    // cleared before.
    m_singleTile = m_startIndex >= 0;
    if (!m_singleTile && !m_keepLoaded) {
        std::fill(m_loaded.begin(), m_loaded.end(), 0);
        m_unloaded = m_loaded.size();
    }
    // A start index beyond the end falls on the last tile; with no tiles or a start of -1 the
    // cursor is 0.
    m_cursor = std::clamp(m_startIndex, 0, std::max(Count() - 1, 0));
    // Kept apart from the cursor, which MoveCursor may shift before the tile is taken.
    m_singleIndex = m_cursor;
}

int CThreadThumbLoadWork::NextUnloaded() const {
    if (m_unloaded == 0) return -1;
    // After the last tile was taken the cursor equals the count, and the search begins at the end
    // and wraps. With flags 0 1 1 1 and cursor 2 it finds tile 0.
    const auto from = m_loaded.begin() + std::min(m_cursor, Count());
    auto found = std::find(from, m_loaded.end(), 0);
    if (found == m_loaded.end()) found = std::find(m_loaded.begin(), from, 0);
    return static_cast<int>(found - m_loaded.begin());
}

bool CThreadThumbLoadWork::LoadNext() {
    int index = 0;
    CThumbTile tile;
    {
        const std::scoped_lock lock(m_lock);
        if (m_tiles.empty()) return false;
        index = m_singleTile ? m_singleIndex : NextUnloaded();
        if (index < 0 || m_loaded[index] != 0) return false;
        tile = m_tiles[index];
        // Set before the file is read, so a tile without a readable thumbnail counts as loaded too
        // and is not tried again and again.
        SetLoaded(index, true);
        if (!m_singleTile) m_cursor = index + 1;
    }
    QImage image;
    if (tile.pictureNr > 0) {
        const QImage thumbnail = m_reader(ThumbnailFilePath(m_folder, tile.pictureNr));
        if (!thumbnail.isNull() && thumbnail.width() > 0 && thumbnail.height() > 0) {
            image = m_pool->NewTile();
            // Filling comes first in DrawTile, so nothing the pooled tile held before shows
            // through. Quality 1 or lower scales smoothly.
            DrawTile(thumbnail, RotationCode(tile.orientation), m_quality <= 1, image);
        }
    }
    // Delivered even when null, so that the receiver learns of a tile without a thumbnail.
    if (m_deliver) m_deliver(index, image);
    if (m_singleTile) return false;
    const std::scoped_lock lock(m_lock);
    // False means no tile is left to take; other threads may still be drawing theirs.
    return m_unloaded > 0;
}

QRect CThreadThumbLoadWork::TileFrame(QSize size) {
    const int w = size.width();
    const int h = size.height();
    if (w <= 0 || h <= 0) return {};
    if (w > h) {
        // The longer side fills the tile: 300 x 200 gives 150 x 100 at top 25, and 100 x 300 gives
        // 50 x 150 at left 50. Smaller thumbnails are enlarged the same way.
        const int height = h * kTileSize / w;
        return {0, (kTileSize - height) / 2, kTileSize, height};
    }
    const int width = w * kTileSize / h;
    return {(kTileSize - width) / 2, 0, width, kTileSize};
}

QImage CThreadThumbLoadWork::RenderTile(const QImage& thumbnail, int rotationCode, bool smooth) {
    QImage tile(kTileSize, kTileSize, QImage::Format_RGB32);
    DrawTile(thumbnail, rotationCode, smooth, tile);
    return tile;
}

void CThreadThumbLoadWork::DrawTile(const QImage& thumbnail, int rotationCode, bool smooth, QImage& tile) {
    tile.fill(kBlankColour);
    // This path turns first and lets the painter blend; TurnInto copies pixels as they are and
    // would lose the transparency.
    if (thumbnail.hasAlphaChannel()) {
        // Transparent parts show the grey beneath.
        const QImage turned = RotatedImage(thumbnail, rotationCode);
        QPainter painter(&tile);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, smooth);
        painter.drawImage(TileFrame(turned.size()), turned);
        return;
    }
    // A code outside 0 to 7 is drawn unturned.
    const int code = rotationCode >= 0 && rotationCode <= 7 ? rotationCode : 0;
    const bool quarter = (code / 2) % 2 != 0;
    const QRect frame = TileFrame(quarter ? thumbnail.size().transposed() : thumbnail.size());
    // A sliver thinner than a pixel of the tile leaves it blank.
    if (frame.isEmpty()) return;
    // Scaled before the turn, to the frame's size as it lies in the thumbnail.
    const QSize scaled = quarter ? frame.size().transposed() : frame.size();
    QImage source = thumbnail.size() == scaled
                        ? thumbnail
                        : thumbnail.scaled(scaled, Qt::IgnoreAspectRatio,
                                           smooth ? Qt::SmoothTransformation : Qt::FastTransformation);
    // TurnInto reads four bytes per pixel, so other formats are converted first.
    if (source.format() != QImage::Format_RGB32) source.convertTo(QImage::Format_RGB32);
    TurnInto(source, code, tile, frame.topLeft());
}

}  // namespace zv
