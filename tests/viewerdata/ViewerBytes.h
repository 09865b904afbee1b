#pragma once
#include <QByteArray>
#include <QtEndian>
#include <cstdint>

namespace zv::test {

// Little-endian bytes of a viewer data file, written by hand so that tests do not lean on the writer.
class ViewerBytes {
  public:
    ViewerBytes& I16(std::int16_t value) {
        char bytes[2];
        qToLittleEndian<qint16>(value, bytes);
        m_bytes.append(bytes, 2);
        return *this;
    }
    ViewerBytes& I32(std::int32_t value) {
        char bytes[4];
        qToLittleEndian<qint32>(value, bytes);
        m_bytes.append(bytes, 4);
        return *this;
    }
    // A text field: its length, then its bytes.
    ViewerBytes& Str(const QByteArray& text) {
        I16(static_cast<std::int16_t>(text.size()));
        m_bytes.append(text);
        return *this;
    }
    ViewerBytes& Raw(const QByteArray& bytes) {
        m_bytes.append(bytes);
        return *this;
    }
    const QByteArray& Bytes() const { return m_bytes; }

  private:
    QByteArray m_bytes;
};

}  // namespace zv::test
