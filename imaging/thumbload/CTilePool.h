#pragma once
#include <QImage>
#include <memory>
#include <mutex>
#include <vector>

namespace zv {

// Pixel memory for light-table tiles, used again: a tile's memory comes back to the pool when its last
// QImage goes, so a long run does not take fresh pages from the system for every tile. Thread-safe; the
// memory of a tile that outlives its pool is freed.
class CTilePool : public std::enable_shared_from_this<CTilePool> {
  public:
    // Memory kept for later tiles at most.
    static constexpr size_t kKept = 128;

    static std::shared_ptr<CTilePool> Create(QSize size) {
        return std::shared_ptr<CTilePool>(new CTilePool(size));
    }

    // An RGB32 tile of the pool's size; its pixels are undefined.
    QImage NewTile();
    size_t KeptCount() const;

  private:
    explicit CTilePool(QSize size) : m_size(size) { m_kept.reserve(kKept); }
    void Return(std::unique_ptr<uchar[]> pixels);
    static void Release(void* info);

    QSize m_size;
    mutable std::mutex m_lock;
    std::vector<std::unique_ptr<uchar[]>> m_kept;
};

}  // namespace zv
