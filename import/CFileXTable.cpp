/*
 * Reads a table file into memory and serves its records one at a time. Open or SetBytes loads the
 * bytes, ReadFirst and ReadNext move through Select, and the field readers work on the record it
 * made current. That record is a view into m_bytes, so it is valid only as long as those bytes
 * stay unchanged.
 */
#include "CFileXTable.h"

#include <QFile>

#include "ZvText.h"

namespace zv {

CFileXTable::OpenResult CFileXTable::Open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return kCannotOpen;
    const qint64 size = file.size();
    if (size > kMaxFileSize) return kTooLarge;
    // read(n) makes room for n bytes first: ask for what the file holds (one more shows that it grew).
    QByteArray bytes = file.read(size + 1);
    if (file.error() != QFileDevice::NoError) return kCannotOpen;
    return SetBytes(std::move(bytes)) ? kOpened : kTooLarge;
}

bool CFileXTable::SetBytes(QByteArray bytes) {
    // The view is dropped before the bytes it points into are replaced.
    m_record = {};
    m_next = 0;
    if (bytes.size() > kMaxFileSize) {
        m_bytes.clear();
        return false;
    }
    m_bytes = std::move(bytes);
    return true;
}

qint64 CFileXTable::RecordCount() const {
    const qint64 data = m_bytes.size() - kHeaderSize;
    if (data <= 0) return 0;
    if (m_perBlock == 0) return data / m_recordSize;
    const qint64 inLastBlock = std::min<qint64>(m_perBlock, (data % kBlockSize) / m_recordSize);
    // For the picture table, 2748 data bytes are one full block with 6 records and 700 bytes more,
    // which hold 2 whole records: 8 in all.
    return data / kBlockSize * m_perBlock + inLastBlock;
}

bool CFileXTable::Select(qint64 index) {
    const qint64 offset =
        m_perBlock == 0 ? kHeaderSize + index * m_recordSize
                        : kHeaderSize + index / m_perBlock * kBlockSize + index % m_perBlock * m_recordSize;
    // A failed move leaves m_next alone and empties the record, so its texts read as empty and its
    // bytes as 0.
    if (offset + m_recordSize > m_bytes.size()) {
        m_record = {};
        return false;
    }
    m_record = QByteArrayView(m_bytes).sliced(offset, m_recordSize);
    m_next = index + 1;
    return true;
}

bool CFileXTable::ReadFirst() {
    return Select(0);
}

bool CFileXTable::ReadNext() {
    return Select(m_next);
}

unsigned char CFileXTable::Byte(int offset) const {
    return offset < m_record.size() ? static_cast<unsigned char>(m_record[offset]) : 0;
}

QByteArray CFileXTable::RawText(int offset, int size) const {
    if (offset + size > m_record.size()) return {};
    const QByteArrayView field = m_record.sliced(offset, size);
    const qsizetype end = field.indexOf('\0');
    return (end < 0 ? field : field.first(end)).toByteArray();
}

QString CFileXTable::Text(int offset, int size) const {
    return DecodeCp850(RawText(offset, size));
}

bool CFileXTable::IsUsableNumberText(int offset, int size) const {
    const QByteArray text = RawText(offset, size);
    if (text.isEmpty()) return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 32 || static_cast<unsigned char>(c) > 126) return false;
    return true;
}

int CFileXTable::SmallNumber(int offset) const {
    // Bytes 0x81 and 0x02 give 1 * 256 + 2 = 258.
    return (Byte(offset) & 0x7F) * 256 + Byte(offset + 1);
}

int CFileXDia::GetDayNumber() const {
    const int count = (Byte(9) * 256 + Byte(10)) * 256 + Byte(11);
    // Bytes 11, 36 and 8 make 730120; less 693596 that is day 36524, 1 January 2000.
    const int day = count - 693596;
    return day >= 1 && day <= 69999 ? day : -1;
}

}  // namespace zv
