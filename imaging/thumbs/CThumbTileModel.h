#pragma once
#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <list>
#include <utility>
#include <vector>

#include "CThumbTiles.h"

namespace zv {

// The tiles of the light table: caption and picture per row, the loaded pictures in a cache of bounded
// size. When the cache is full the least recently used picture outside the visible rows goes; the owner
// loads it again when its row is shown.
class CThumbTileModel : public QAbstractListModel {
    Q_OBJECT
  public:
    static constexpr int kCacheLimit = 500;

    explicit CThumbTileModel(QObject* parent = nullptr);

    void SetRows(std::vector<CThumbTileRow> rows);
    const CThumbTileRow& Row(int index) const { return m_rows[static_cast<size_t>(index)]; }
    int Count() const { return static_cast<int>(m_rows.size()); }
    int FindPicture(qint32 pictureNr) const;

    // Loaded tiles handed over together; a null image leaves its tile blank.
    void SetImages(const std::vector<std::pair<int, QImage>>& tiles);
    bool HasImage(int index) const { return m_cache.contains(index); }
    // Rows first to last are on screen: their pictures are kept.
    void SetVisibleRows(int first, int last);
    int FirstVisibleRow() const { return m_firstVisible; }
    int LastVisibleRow() const { return m_lastVisible; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;

  private:
    // The pixmap is built when the view first draws the tile: only visible tiles get one.
    struct CEntry {
        QImage image;
        mutable QPixmap pixmap;
        std::list<int>::iterator use;
    };
    void Trim();

    std::vector<CThumbTileRow> m_rows;
    QHash<int, CEntry> m_cache;
    // Most recently loaded last.
    std::list<int> m_uses;
    QPixmap m_blank;
    int m_firstVisible = 0;
    int m_lastVisible = -1;
};

}  // namespace zv
