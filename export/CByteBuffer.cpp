/*
 * Growth and output for the gathered bytes: the vector's size is the capacity, m_used the filled
 * part.
 */
#include "CByteBuffer.h"

#include <QIODevice>
#include <algorithm>

namespace zv {

CByteBuffer::CByteBuffer(qsizetype capacity) : m_data(static_cast<size_t>(capacity)) {}

void CByteBuffer::Grow(qsizetype size) {
    m_data.resize(std::max(static_cast<size_t>(size), 2 * m_data.size()));
}

// The count is cleared before the write, so a failed write drops the bytes too.
bool CByteBuffer::WriteTo(QIODevice& device) {
    const qsizetype size = m_used;
    m_used = 0;
    return size == 0 || device.write(m_data.data(), size) == size;
}

}  // namespace zv
