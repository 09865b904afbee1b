/*
 * Writes and reads a definition text behind a 12-byte header, where the kind given at construction
 * decides which files a reader accepts.
 */
#include "CDefinitionFile.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>

#include "CWholeFile.h"
#include "ZvText.h"

namespace zv {
namespace {

constexpr qint32 kVersion = 1;
constexpr qsizetype kHeaderBytes = 12;

void AppendInt(QByteArray& bytes, qint32 value) {
    const qint32 little = qToLittleEndian(value);
    bytes.append(reinterpret_cast<const char*>(&little), sizeof little);
}

qint32 IntAt(const QByteArray& bytes, qsizetype offset) {
    return qFromLittleEndian<qint32>(bytes.constData() + offset);
}

}  // namespace

bool CDefinitionFile::WriteDefinition(const QString& path, const QString& text, QString* error) const {
    const QByteArray encoded = EncodeCp1252(text);
    QByteArray bytes;
    bytes.reserve(kHeaderBytes + encoded.size());
    AppendInt(bytes, m_kind);
    AppendInt(bytes, kVersion);
    // The length counts encoded bytes. A text over kMaxTextBytes is written in full, but
    // ReadDefinition cuts it.
    AppendInt(bytes, static_cast<qint32>(encoded.size()));
    bytes.append(encoded);
    return CWholeFile::Write(path, bytes, CWholeFile::Access::Shared, error);
}

int CDefinitionFile::ReadDefinition(const QString& path, QString* text) const {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    // Nothing beyond the longest text is ever looked at.
    const QByteArray bytes = file.read(kHeaderBytes + kMaxTextBytes);
    if (file.error() != QFileDevice::NoError || bytes.size() < kHeaderBytes) return -1;
    // Offsets 0, 4 and 8 follow the order of the AppendInt calls in WriteDefinition.
    if (IntAt(bytes, 0) != m_kind || IntAt(bytes, 4) != kVersion) return -1;
    const qint32 length = IntAt(bytes, 8);
    if (length < 0) return -1;
    // A stated length of 5000 is cut to 1023, and mid gives fewer bytes when the file ends
    // earlier.
    QByteArray stored = bytes.mid(kHeaderBytes, qMin(length, kMaxTextBytes));
    // Cut before decoding, so bytes after the zero cannot influence the choice of encoding.
    const qsizetype zero = stored.indexOf('\0');
    if (zero >= 0) stored.truncate(zero);
    *text = DecodeUtf8OrCp1252(stored);
    return 0;
}

}  // namespace zv
