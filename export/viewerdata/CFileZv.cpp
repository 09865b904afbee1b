/*
 * Moves int16, int32 and text fields between memory and a device. Reads go through ReadExactly,
 * which checks the remaining bytes first, and writes go through WriteExactly, which does nothing
 * more once a write has failed. Callers therefore test each read but may test a series of writes
 * once. The memory count only adds up what callers report through ChargeMemory.
 */
#include "CFileZv.h"

#include <QtEndian>

#include "ZvText.h"

namespace zv {

bool CFileZv::OpenRead(const QString& path) {
    Close();
    auto file = std::make_unique<QFile>(path);
    if (!file->open(QIODevice::ReadOnly)) return false;
    m_ownFile = std::move(file);
    m_device = m_ownFile.get();
    // Forgets the size taken from an earlier device, so that Remaining() asks the new file.
    m_readSize = -1;
    ReadHeader();
    return true;
}

bool CFileZv::ReadHeader() {
    CFileZvHeader header;
    m_headerRead = ReadInt16(&header.kind) && ReadInt16(&header.version);
    // After a short header the earlier kind and version stay, so HeaderRead() must be asked before
    // trusting them.
    if (m_headerRead) m_header = header;
    return m_headerRead;
}

bool CFileZv::WriteHeader(std::int16_t kind, std::int16_t version) {
    m_header = {kind, version};
    WriteInt16(kind);
    WriteInt16(version);
    return !m_writeFailed;
}

void CFileZv::Close() {
    if (m_ownFile) m_ownFile->close();
    // Must come before the reset, while the owned pointer can still be compared; a device the
    // caller passed in stays set.
    if (m_device == m_ownFile.get()) m_device = nullptr;
    m_ownFile.reset();
}

bool CFileZv::ReadExactly(char* data, std::int64_t size) {
    if (!m_device || size < 0 || Remaining() < size) return false;
    return m_device->read(data, size) == size;
}

bool CFileZv::ReadInt16(std::int16_t* value) {
    char bytes[2];
    if (!ReadExactly(bytes, 2)) return false;
    *value = qFromLittleEndian<qint16>(bytes);
    return true;
}

bool CFileZv::ReadInt32(std::int32_t* value) {
    char bytes[4];
    if (!ReadExactly(bytes, 4)) return false;
    *value = qFromLittleEndian<qint32>(bytes);
    return true;
}

bool CFileZv::ReadString(int maxBytes, QString* text) {
    std::int16_t length = 0;
    if (!ReadInt16(&length)) return false;
    // A negative length also counts as empty text.
    if (length < 1) {
        text->clear();
        return true;
    }
    if (length > maxBytes) return false;
    QByteArray bytes(length, Qt::Uninitialized);
    if (!ReadExactly(bytes.data(), length)) return false;
    // The whole field has been consumed by now, so cutting at the zero byte does not shift the
    // next field.
    const qsizetype zero = bytes.indexOf('\0');
    if (zero >= 0) bytes.truncate(zero);
    *text = DecodeUtf8OrCp1252(bytes);
    return true;
}

std::int64_t CFileZv::Remaining() {
    if (!m_device) return 0;
    // A sequential device has no fixed size, so only what has already arrived counts as remaining.
    if (m_device->isSequential()) return m_device->bytesAvailable();
    if (m_readSize < 0) m_readSize = m_device->size();
    return m_readSize - m_device->pos();
}

bool CFileZv::ChargeMemory(std::int64_t bytes) {
    // Comparing with the room left avoids overflow in a sum: with limit 100 and 90 charged, 10
    // passes and 11 fails.
    if (bytes > m_memoryLimit - m_memoryCharged) return false;
    m_memoryCharged += bytes;
    return true;
}

void CFileZv::WriteExactly(const char* data, std::int64_t size) {
    if (m_writeFailed) return;
    if (!m_device || m_device->write(data, size) != size) m_writeFailed = true;
}

void CFileZv::WriteInt16(std::int16_t value) {
    char bytes[2];
    qToLittleEndian<qint16>(value, bytes);
    WriteExactly(bytes, 2);
}

void CFileZv::WriteInt32(std::int32_t value) {
    char bytes[4];
    qToLittleEndian<qint32>(value, bytes);
    WriteExactly(bytes, 4);
}

void CFileZv::WriteString(const QString& text, int maxBytes) {
    const QByteArray bytes = Utf8CutAtCharacter(text, maxBytes);
    // The cast holds for the format's field maxima, the largest being 29999, below the int16 limit
    // of 32767.
    WriteInt16(static_cast<std::int16_t>(bytes.size()));
    if (!bytes.isEmpty()) WriteExactly(bytes.constData(), bytes.size());
}

std::int64_t CFileZv::GetPosition() const {
    return m_device ? m_device->pos() : 0;
}

bool CFileZv::Seek(std::int64_t position) {
    return m_device && m_device->seek(position);
}

bool CFileZv::SeekToEnd() {
    return m_device && m_device->seek(m_device->size());
}

QByteArray Utf8CutAtCharacter(const QString& text, int maxBytes) {
    QByteArray bytes = text.toUtf8();
    if (bytes.size() <= maxBytes) return bytes;
    // For "aä" (61 C3 A4) and maxBytes 2, the byte at the cut is A4, so the cut moves back to 1
    // and "a" remains.
    qsizetype cut = qMax(maxBytes, 0);
    // A continuation byte (10xxxxxx) at the cut means the cut would split a character.
    while (cut > 0 && (static_cast<unsigned char>(bytes[cut]) & 0xC0) == 0x80) --cut;
    bytes.truncate(cut);
    return bytes;
}

}  // namespace zv
