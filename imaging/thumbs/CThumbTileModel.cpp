/*
 * Serves captions and pictures to the view from two stores: the rows, replaced as a whole by
 * SetRows, and a cache that SetImages fills as tiles are loaded. m_cache and m_uses describe the
 * same entries, each cache entry holding its place in the list, so the two must change together.
 * After adding pictures, SetImages trims the cache and emits dataChanged, which makes views ask
 * data again.
 */
#include "CThumbTileModel.h"

#include <algorithm>

namespace zv {

CThumbTileModel::CThumbTileModel(QObject* parent) : QAbstractListModel(parent) {
    QImage blank(CThreadThumbLoadWork::kTileSize, CThreadThumbLoadWork::kTileSize, QImage::Format_RGB32);
    blank.fill(CThreadThumbLoadWork::kBlankColour);
    m_blank = QPixmap::fromImage(blank);
}

void CThumbTileModel::SetRows(std::vector<CThumbTileRow> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    m_cache.clear();
    m_uses.clear();
    m_firstVisible = 0;
    m_lastVisible = -1;
    endResetModel();
}

int CThumbTileModel::FindPicture(qint32 pictureNr) const {
    for (size_t i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].tile.pictureNr == pictureNr) return static_cast<int>(i);
    return -1;
}

void CThumbTileModel::SetImages(const std::vector<std::pair<int, QImage>>& tiles) {
    int first = Count();
    int last = -1;
    for (const auto& [index, image] : tiles) {
        if (index < 0 || index >= Count()) continue;
        if (const auto old = m_cache.find(index); old != m_cache.end()) {
            // The old list node goes too; left behind, it would later make Trim drop the new
            // picture.
            m_uses.erase(old->use);
            m_cache.erase(old);
        }
        m_uses.push_back(index);
        // A tile without thumbnail keeps the blank picture but counts as loaded.
        m_cache.insert(index, {image, image.isNull() ? m_blank : QPixmap(), std::prev(m_uses.end())});
        first = std::min(first, index);
        last = std::max(last, index);
    }
    if (last < 0) return;
    Trim();
    // One signal covers the whole span: tiles 3 and 9 report rows 3 to 9.
    emit dataChanged(createIndex(first, 0), createIndex(last, 0), {Qt::DecorationRole});
}

void CThumbTileModel::SetVisibleRows(int first, int last) {
    m_firstVisible = first;
    m_lastVisible = last;
}

// Walks from the earliest loaded tile and steps over visible ones: with 503 entries whose three
// oldest are on screen, the next three go. If more than kCacheLimit loaded rows are visible, the
// cache stays above the limit.
void CThumbTileModel::Trim() {
    auto it = m_uses.begin();
    while (m_cache.size() > kCacheLimit && it != m_uses.end()) {
        const int index = *it;
        if (index >= m_firstVisible && index <= m_lastVisible) {
            ++it;
            continue;
        }
        m_cache.remove(index);
        it = m_uses.erase(it);
    }
}

int CThumbTileModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Count();
}

QVariant CThumbTileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return {};
    const CThumbTileRow& row = Row(index.row());
    switch (role) {
        case Qt::DisplayRole:
            return row.caption;
        case Qt::DecorationRole: {
            const auto entry = m_cache.constFind(index.row());
            if (entry == m_cache.cend()) return m_blank;
            if (entry->pixmap.isNull()) entry->pixmap = QPixmap::fromImage(entry->image);
            return entry->pixmap;
        }
        case Qt::UserRole:
            return row.tile.pictureNr;
        default:
            return {};
    }
}

}  // namespace zv
