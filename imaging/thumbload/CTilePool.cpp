/*
 * Lends pixel buffers to QImages and takes them back through the image's clean-up function.
 * NewTile prefers a kept buffer to a new one; Release runs when the last image sharing a buffer
 * goes and hands it to Return if the pool still exists.
 */
#include "CTilePool.h"

namespace zv {

namespace {

// What a tile's clean-up needs: its memory and where it goes back to.
struct CTileMemory {
    std::weak_ptr<CTilePool> pool;
    std::unique_ptr<uchar[]> pixels;
};

}  // namespace

QImage CTilePool::NewTile() {
    // Widened before the multiplication, so the byte counts are not worked out in int.
    const qsizetype bytesPerLine = qsizetype(m_size.width()) * 4;
    auto memory = std::make_unique<CTileMemory>();
    // A weak pointer, so tiles still in use do not keep the pool alive.
    memory->pool = weak_from_this();
    {
        const std::scoped_lock lock(m_lock);
        if (!m_kept.empty()) {
            memory->pixels = std::move(m_kept.back());
            m_kept.pop_back();
        }
    }
    if (!memory->pixels)
        memory->pixels = std::make_unique_for_overwrite<uchar[]>(static_cast<size_t>(bytesPerLine) *
                                                                 static_cast<size_t>(m_size.height()));
    uchar* pixels = memory->pixels.get();
    QImage tile(pixels, m_size.width(), m_size.height(), bytesPerLine, QImage::Format_RGB32, Release,
                memory.get());
    // The image owns the memory now: its clean-up gives it back.
    if (!tile.isNull()) static_cast<void>(memory.release());
    return tile;
}

size_t CTilePool::KeptCount() const {
    const std::scoped_lock lock(m_lock);
    return m_kept.size();
}

void CTilePool::Return(std::unique_ptr<uchar[]> pixels) {
    const std::scoped_lock lock(m_lock);
    // A full list lets the buffer go: with 128 kept, the next one returned is freed.
    if (m_kept.size() < kKept) m_kept.push_back(std::move(pixels));
}

void CTilePool::Release(void* info) {
    std::unique_ptr<CTileMemory> memory(static_cast<CTileMemory*>(info));
    if (const std::shared_ptr<CTilePool> pool = memory->pool.lock()) pool->Return(std::move(memory->pixels));
}

}  // namespace zv
