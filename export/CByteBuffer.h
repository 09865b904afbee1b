#pragma once
#include <QByteArrayView>
#include <QtGlobal>
#include <cassert>
#include <cstring>
#include <vector>

class QIODevice;

namespace zv {

// Bytes gathered in front of a file, written by pointer: Room gives space at the end, the caller fills
// it and marks the end with Used; what was not marked is dropped by the next Room. A caller that wrote
// past the room it asked for is caught at Used (the room may end at the buffer's end). WriteTo hands all
// of it to the device in one write.
class CByteBuffer {
  public:
    explicit CByteBuffer(qsizetype capacity);

    // At least bytes of space after the gathered bytes (the buffer grows when they do not fit).
    char* Room(qsizetype bytes) {
        if (static_cast<size_t>(m_used + bytes) > m_data.size()) {
            Grow(m_used + bytes);
        }
        m_roomEnd = m_used + bytes;
        return m_data.data() + m_used;
    }
    void Used(const char* end) {
        assert(end - m_data.data() <= m_roomEnd && "written past the room asked for");
        m_used = end - m_data.data();
    }
    void Append(QByteArrayView bytes) {
        char* at = Room(bytes.size());
        if (!bytes.isEmpty()) {
            std::memcpy(at, bytes.data(), static_cast<size_t>(bytes.size()));
        }
        Used(at + bytes.size());
    }
    // Drops the bytes gathered after size (a size the buffer had).
    void Resize(qsizetype size) { m_used = size; }
    qsizetype Size() const { return m_used; }

    // Writes the gathered bytes and empties the buffer; false when the device did not take them all.
    bool WriteTo(QIODevice& device);

  private:
    void Grow(qsizetype size);

    std::vector<char> m_data;
    qsizetype m_used = 0;
    qsizetype m_roomEnd = 0;
};

}  // namespace zv
