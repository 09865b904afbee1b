/*
 * Writes and reads text records whose fields are joined by a separator character. When writing,
 * the Put methods gather a record in m_writeBuffer, EndRecord completes it and passes a large
 * buffer on to the file, and Close writes the rest, syncs it and reports failure. When reading,
 * OpenRead loads the whole file and settles its encoding, ReadRecord or ReadLine points m_record
 * at one record, and the Get methods split it on first use and decode single fields. Separator,
 * field counts and lossless mode must be set before the calls that depend on them.
 */
#include "CFileSDF.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>

#include "ZvText.h"

namespace zv {
namespace {

// Number of pending bytes (1048576) from which EndRecord empties the buffer. It is tested only
// between records, so a long record may exceed it.
constexpr qsizetype kFlushSize = 1 << 20;

// ASCII bytes are the same in code page 1252 and UTF-8, so ToUtf8 can return such text
// unconverted. The cast matters where char is signed: byte 0xE4 would be negative there and pass
// as ASCII.
bool IsAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    }
    return true;
}

// Strict UTF-8 check (no overlong forms, no surrogates, nothing above U+10FFFF).
bool IsUtf8(const char* data, qint64 size) {
    const auto* p = reinterpret_cast<const unsigned char*>(data);
    const auto* end = p + size;
    while (p < end) {
        if (*p < 0x80) {
            ++p;
            continue;
        }
        int length = 0;
        // The smallest code point that needs this many bytes; a lower result is an overlong form.
        // C0 80 gives code 0, below 0x80, and is refused.
        unsigned int min = 0;
        unsigned int code = 0;
        if ((*p & 0xE0) == 0xC0) {
            length = 2, min = 0x80, code = *p & 0x1F;
        } else if ((*p & 0xF0) == 0xE0) {
            length = 3, min = 0x800, code = *p & 0x0F;
        } else if ((*p & 0xF8) == 0xF0) {
            length = 4, min = 0x10000, code = *p & 0x07;
        } else {
            return false;
        }
        // A sequence cut off by the end of the data is invalid; the test also keeps p[i] inside
        // the data.
        if (end - p < length) return false;
        for (int i = 1; i < length; ++i) {
            if ((p[i] & 0xC0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts with 2, becomes 0x82 and then
            // 0x20AC.
            code = (code << 6) | (p[i] & 0x3F);
        }
        if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        p += length;
    }
    return true;
}

// atoi as the Windows run-time library does it: blanks skipped, sign, digits; clamped to 32 bits.
int ParseInt(QByteArrayView text) {
    // Reading stops at the first character that is no digit, and text without digits gives 0:
    // "12x" gives 12, "abc" gives 0.
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    qint64 value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        // Clamping inside the loop keeps the next multiplication within qint64 however many digits
        // follow. The limit is one above the largest int so that "-2147483648" still comes out
        // exactly; positive values are cut to 2147483647 further down.
        if (value > 0x80000000LL) value = 0x80000000LL;
    }
    if (negative) value = -value;
    if (value > 0x7FFFFFFFLL) value = 0x7FFFFFFFLL;
    return static_cast<int>(value);
}

// Uses std::from_chars because it ignores the locale, so the decimal point is a '.' everywhere.
// Text after the number is ignored; no number, or one out of range, gives 0.0.
double ParseDouble(QByteArrayView text) {
    qsizetype i = 0;
    while (i < text.size() && (text[i] == ' ' || (text[i] >= '\t' && text[i] <= '\r'))) ++i;
    // std::from_chars takes a minus sign but refuses a plus sign.
    if (i < text.size() && text[i] == '+') ++i;
    double value = 0.0;
    const auto result = std::from_chars(text.data() + i, text.data() + text.size(), value);
    return result.ec == std::errc() ? value : 0.0;
}

}  // namespace

CFileException::CFileException(const QString& message)
    : std::runtime_error(message.toStdString()), m_message(message) {}

CFileSDF::CFileSDF() = default;

CFileSDF::~CFileSDF() {
    // Catches data still pending when Close was not called. The result is dropped, since a
    // destructor must not throw, and nothing is synced; a caller who needs to know of a failure
    // has to call Close.
    if (m_file.isOpen() && (m_file.openMode() & QIODevice::WriteOnly)) WriteAll(m_writeBuffer);
}

bool CFileSDF::OpenWrite(const QString& path) {
    m_file.setFileName(path);
    // m_recordStart is an offset into m_writeBuffer, so the two must be reset together.
    m_writeBuffer.clear();
    m_recordStart = 0;
    m_openError.clear();
    // Replacing means a new file: whatever stands under the name (a planted link too) is removed, then the
    // file is created exclusively, never through a link, readable by its owner only.
    const QByteArray name = QFile::encodeName(path);
    // ENOENT only says that no earlier file stood there; every other error ends the attempt with
    // the system's text.
    if (::unlink(name.constData()) != 0 && errno != ENOENT) {
        m_openError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        m_openError = QString::fromLocal8Bit(std::strerror(errno));
        return false;
    }
    // Unbuffered: a short write is seen at once and the next one reports the system's reason.
    return m_file.open(fd, QIODevice::WriteOnly | QIODevice::Unbuffered, QFileDevice::AutoCloseHandle);
}

QString CFileSDF::ErrorString() const {
    // m_openError holds the failures of the direct system calls in OpenWrite, of which m_file
    // knows nothing.
    return m_openError.isEmpty() ? m_file.errorString() : m_openError;
}

bool CFileSDF::WriteAll(QByteArrayView bytes) {
    while (!bytes.isEmpty()) {
        const qint64 written = m_file.write(bytes.data(), bytes.size());
        // Zero bytes count as a failure too, otherwise the loop could repeat the same write
        // without end.
        if (written <= 0) return false;
        bytes = bytes.sliced(written);
    }
    return true;
}

bool CFileSDF::OpenRead(const QString& path) {
    m_file.setFileName(path);
    m_openError.clear();
    if (!m_file.open(QIODevice::ReadOnly)) return false;
    // Read, not mapped: a mapped file that shrinks while it is read ends the program with SIGBUS.
    const qint64 expected = m_file.size();
    m_fileBytes = m_file.readAll();
    // A different size means that the file changed or the read broke off; part of a file must not
    // pass for the whole.
    if (m_fileBytes.size() != expected) {
        m_file.close();
        m_fileBytes.clear();
        return false;
    }
    // m_data and the record views point into m_fileBytes, which must not change while records are
    // being read.
    m_data = m_fileBytes.constData();
    m_size = m_fileBytes.size();
    // One invalid sequence anywhere makes the whole file code page 1252; the encoding is never
    // decided per record.
    m_cp1252 = !IsUtf8(m_data, m_size);
    m_pos = 0;
    // A byte order mark left in place would stand before the digits of the first record type, and
    // ParseRecordType would return -1.
    if (!m_cp1252 && m_size >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0) m_pos = 3;
    return true;
}

void CFileSDF::Close() {
    if (!m_file.isOpen()) return;
    const bool writing = m_file.openMode() & QIODevice::WriteOnly;
    if (writing && !WriteAll(m_writeBuffer)) {
        // Copied before the close, which clears the error text of a QFile.
        const QString error = m_file.errorString();
        m_writeBuffer.clear();
        m_file.close();
        throw CFileException(error);
    }
    m_writeBuffer.clear();
    // Failures from here on are remembered and raised at the very end, so that the file is closed
    // and the state reset in either case.
    bool flushed = true;
    QString error;
    if (writing && !m_file.flush()) {
        flushed = false;
        error = m_file.errorString();
    } else if (writing && ::fsync(m_file.handle()) != 0) {
        // On the disk before the caller renames the file into place: a crash leaves it whole or absent.
        flushed = false;
        error = QString::fromLocal8Bit(std::strerror(errno));
    }
    m_file.close();
    m_data = nullptr;
    m_size = 0;
    m_fileBytes.clear();
    m_record = {};
    m_fields.clear();
    if (!flushed) throw CFileException(error);
}

void CFileSDF::SetFieldCount(int recordType, int count) {
    // The count is of separators, one fewer than the fields: "3#a#b" needs 2.
    if (recordType >= 0 && recordType < kRecordTypes) m_fieldCounts[recordType] = count;
}

// ---- writing

void CFileSDF::AppendSeparatorIfNeeded(bool newRecord) {
    // A record begun but not ended is dropped when the next one begins.
    if (newRecord) m_writeBuffer.truncate(m_recordStart);
    // The test looks at bytes, not at fields, so the first field must not be empty; a record type
    // number never is.
    if (m_writeBuffer.size() > m_recordStart) m_writeBuffer += m_separator;
}

void CFileSDF::AppendEscaped(QByteArrayView utf8) {
    for (const char c : utf8) {
        switch (c) {
            // With '#' as separator, a bare one would end the field for the reader: "a#b" goes out
            // as "a!$!b".
            case '#':
                m_writeBuffer += "!$!";
                break;
            case '!':
                // The value "!$!" becomes "!!!$!!!" in lossless mode and is read back as "!$!"
                // instead of "#".
                if (m_lossless) {
                    m_writeBuffer += "!!!";
                } else {
                    m_writeBuffer += c;
                }
                break;
            case '\r':
                // A bare CR in the last field would end the record in ReadRecord, and
                // UnescapedField cuts line breaks off the end of a field. The codes contain
                // neither character.
                if (m_lossless) {
                    m_writeBuffer += "!r!";
                } else {
                    m_writeBuffer += c;
                }
                break;
            case '\n':
                if (m_lossless) {
                    m_writeBuffer += "!n!";
                } else {
                    m_writeBuffer += c;
                }
                break;
            default:
                m_writeBuffer += c;
        }
    }
}

void CFileSDF::PutText(const QString& value, bool newRecord) {
    PutTextUtf8(value.toUtf8(), newRecord);
}

void CFileSDF::PutTextUtf8(QByteArrayView utf8, bool newRecord) {
    AppendSeparatorIfNeeded(newRecord);
    AppendEscaped(utf8);
}

void CFileSDF::PutInt(qint64 value, bool newRecord) {
    // The longest value, -9223372036854775808, takes 20 characters. std::to_chars writes no
    // terminating zero, so the length comes from result.ptr.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    PutTextUtf8(QByteArrayView(buffer, result.ptr - buffer), newRecord);
}

void CFileSDF::PutBool(bool value, bool newRecord) {
    PutTextUtf8(value ? "1" : "0", newRecord);
}

void CFileSDF::PutDouble(double value, int decimals, bool newRecord) {
    // Fixed notation writes large values out in full: sign, 309 digits, point and six decimals
    // make 317 characters at most.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 6);
    qsizetype length = result.ptr - buffer;
    const char* point = static_cast<const char*>(std::memchr(buffer, '.', length));
    // With 2 decimals 2.999 becomes "2.99"; with 0 the point stays, giving "2.". A negative count
    // keeps all six decimals.
    if (point && point != buffer && decimals >= 0) {
        length = std::min<qsizetype>(length, point - buffer + 1 + decimals);
    }
    PutTextUtf8(QByteArrayView(buffer, length), newRecord);
}

void CFileSDF::PutDoubleExact(double value, bool newRecord) {
    // The result may use an exponent, as in "1e+30", which ParseDouble reads as well.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    PutTextUtf8(QByteArrayView(buffer, result.ptr - buffer), newRecord);
}

void CFileSDF::PutFont(const LogFontData& font, bool newRecord) {
    // Thirteen numbers, each followed by '!', and the face name form one field. The numbers bypass
    // AppendEscaped because lossless mode would triple each '!' and GetFont could no longer split
    // there.
    const QString numbers =
        FormatC("%d!%d!%d!%d!%d!%d!%d!%d!%d!%d!%d!%d!%d!", font.height, font.width, font.escapement,
                font.orientation, font.weight, font.italic, font.underline, font.strikeOut, font.charSet,
                font.outPrecision, font.clipPrecision, font.quality, font.pitchAndFamily);
    AppendSeparatorIfNeeded(newRecord);
    m_writeBuffer += numbers.toLatin1();
    AppendEscaped(font.faceName.toUtf8());
}

void CFileSDF::EndRecord() {
    m_writeBuffer += "\r\n";
    m_recordStart = m_writeBuffer.size();
    // Ended records may wait in memory, so a write error can show up here, or in Close, for
    // records ended long before.
    if (m_writeBuffer.size() >= kFlushSize) {
        if (!WriteAll(m_writeBuffer)) throw CFileException(m_file.errorString());
        m_writeBuffer.clear();
        m_recordStart = 0;
    }
}

// ---- reading

void CFileSDF::StartRecord() {
    m_recordOffset = m_pos;
    m_recordType = -1;
    m_fieldsSplit = false;
    m_fields.clear();
    m_recordEnd = RecordEnd::Complete;
}

// Takes the record type from the first field, then counts separators up to the number set for that
// type; only a CR after that ends the record normally. False means that nothing was left to read;
// whether the record is complete is told by m_recordEnd.
bool CFileSDF::ReadRecord() {
    StartRecord();
    const char* data = m_data;
    const qint64 start = m_pos;
    qint64 p = m_pos;
    while (p < m_size && data[p] != '\r' && data[p] != m_separator) ++p;
    m_record = QByteArrayView(data + start, p - start);
    // The type is taken from the first field alone, before the record may grow across line breaks.
    const int type = ParseRecordType(m_record);
    if (p >= m_size) {
        m_pos = p;
        m_recordEnd = RecordEnd::Truncated;
        m_recordType = type;
        return !m_record.isEmpty();
    }
    // Without a type the number of separators is unknown, so reading moves just past the character
    // that stopped the search. The caller can go on from there.
    if (type < 0) {
        m_pos = p + 1;
        m_recordEnd = RecordEnd::BadType;
        return true;
    }
    m_recordType = type;
    // A type whose count was never set expects 0, so its first separator is already one too many.
    const int expected = m_fieldCounts[type];
    int separators = 0;
    for (;;) {
        const char c = data[p];
        // Until the count is reached everything belongs to the record, CR included. With 2
        // expected, "3#a\r\nb#c\r\n" is one record whose second field spans two lines.
        if (separators < expected || (separators == expected && c != '\r')) {
            if (c == m_separator) ++separators;
            ++p;
            if (p >= m_size) {
                m_record = QByteArrayView(data + start, p - start);
                m_pos = p;
                m_recordEnd = RecordEnd::Truncated;
                return true;
            }
            continue;
        }
        m_record = QByteArrayView(data + start, p - start);
        if (separators > expected) m_recordEnd = RecordEnd::ExcessSeparator;
        m_pos = std::min(p + 2, m_size);
        return true;
    }
}

bool CFileSDF::ReadFirstRecord() {
    m_pos = (!m_cp1252 && m_size >= 3 && std::memcmp(m_data, "\xEF\xBB\xBF", 3) == 0) ? 3 : 0;
    return ReadRecord();
}

void CFileSDF::SeekTo(qint64 offset) {
    // An offset outside the file lands on its nearer end. The current record and its fields stay
    // until the next read.
    m_pos = std::clamp<qint64>(offset, 0, m_size);
}

// Takes one physical line as a record without looking at the field counts, so it suits records
// that hold no line breaks; m_recordEnd stays Complete.
bool CFileSDF::ReadLine() {
    StartRecord();
    if (m_pos >= m_size) {
        m_record = {};
        return false;
    }
    const char* data = m_data;
    const auto* lf = static_cast<const char*>(std::memchr(data + m_pos, '\n', m_size - m_pos));
    const qint64 end = lf ? lf - data : m_size;
    const QByteArrayView line(data + m_pos, end - m_pos);
    // Every CR is removed, not just the one before the LF. That needs a copy, which m_lineBuffer
    // keeps alive for m_record; other lines are viewed in place.
    if (line.contains('\r')) {
        m_lineBuffer = line.toByteArray();
        m_lineBuffer.replace("\r", "");
        m_record = m_lineBuffer;
    } else {
        m_record = line;
    }
    m_pos = lf ? end + 1 : m_size;
    m_recordType = ParseRecordType(m_record);
    return true;
}

int CFileSDF::ParseRecordType(QByteArrayView record) const {
    qsizetype length = 0;
    while (length < record.size() && record[length] != m_separator) ++length;
    // Nine digits at most always fit an int. Leading zeros pass, so "007" is type 7.
    if (length == 0 || length > 9) return -1;
    int type = 0;
    for (qsizetype i = 0; i < length; ++i) {
        if (record[i] < '0' || record[i] > '9') return -1;
        type = type * 10 + (record[i] - '0');
    }
    return type < kRecordTypes ? type : -1;
}

void CFileSDF::SplitFields() {
    if (m_fieldsSplit) return;
    m_fieldsSplit = true;
    m_fields.clear();
    qsizetype start = 0;
    for (qsizetype i = 0; i < m_record.size(); ++i) {
        if (m_record[i] == m_separator) {
            m_fields.push_back(m_record.sliced(start, i - start));
            start = i + 1;
        }
    }
    // What follows the last separator is a field even when empty: "5#a#" has three fields.
    m_fields.push_back(m_record.sliced(start));
}

QByteArrayView CFileSDF::RawField(int index) {
    SplitFields();
    // A field the record does not have reads as empty, so its number is 0 and its bool false.
    if (index < 0 || index >= static_cast<int>(m_fields.size())) return {};
    return m_fields[index];
}

QByteArray CFileSDF::UnescapedField(QByteArrayView raw) const {
    while (!raw.isEmpty() && (raw.back() == '\r' || raw.back() == '\n')) raw.chop(1);
    QByteArray out;
    out.reserve(raw.size());
    const qsizetype n = raw.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char c = raw[i];
        // The two steps here and the loop's own pass all three characters, so a closing '!' cannot
        // open another escape. Unknown codes such as "!x!" stay as they are.
        if (c == '!' && i + 2 < n && raw[i + 2] == '!') {
            const char code = raw[i + 1];
            if (code == '$') {
                out += '#';
                i += 2;
                continue;
            }
            // Outside lossless mode the writer leaves '!' alone, so "!r!" may be plain text there.
            if (m_lossless && (code == '!' || code == 'r' || code == 'n')) {
                out += code == '!' ? '!' : (code == 'r' ? '\r' : '\n');
                i += 2;
                continue;
            }
        }
        out += c;
    }
    return out;
}

QByteArray CFileSDF::ToUtf8(QByteArray bytes) const {
    if (!m_cp1252 || IsAscii(bytes)) return bytes;
    return DecodeCp1252(bytes).toUtf8();
}

QString CFileSDF::GetField(int index) {
    // Unescaping can come before decoding because the escape characters are ASCII, the same bytes
    // in both encodings.
    const QByteArray bytes = UnescapedField(RawField(index));
    return m_cp1252 ? DecodeCp1252(bytes) : QString::fromUtf8(bytes);
}

QByteArray CFileSDF::GetFieldUtf8(int index) {
    return ToUtf8(UnescapedField(RawField(index)));
}

int CFileSDF::GetInt(int index) {
    return ParseInt(RawField(index));
}

bool CFileSDF::GetBool(int index) {
    const QByteArrayView raw = RawField(index);
    // The second comparison also accepts a "1" followed by line breaks; anything else, such as
    // "2", is false.
    return raw == "1" || UnescapedField(raw) == "1";
}

double CFileSDF::GetDouble(int index) {
    return ParseDouble(RawField(index));
}

LogFontData CFileSDF::GetFont(int index) {
    QByteArrayView rest = RawField(index);
    while (!rest.isEmpty() && (rest.back() == '\r' || rest.back() == '\n')) rest.chop(1);
    int numbers[13] = {};
    // What remains after the thirteenth '!' is the face name, which may contain '!' itself. If the
    // marks run out early, the remaining numbers stay 0.
    for (int& number : numbers) {
        const qsizetype bang = rest.indexOf('!');
        if (bang < 0) break;
        number = ParseInt(rest.first(bang));
        rest = rest.sliced(bang + 1);
    }
    LogFontData font;
    font.height = numbers[0];
    font.width = numbers[1];
    font.escapement = numbers[2];
    font.orientation = numbers[3];
    font.weight = numbers[4];
    font.italic = static_cast<std::uint8_t>(numbers[5]);
    font.underline = static_cast<std::uint8_t>(numbers[6]);
    font.strikeOut = static_cast<std::uint8_t>(numbers[7]);
    font.charSet = static_cast<std::uint8_t>(numbers[8]);
    font.outPrecision = static_cast<std::uint8_t>(numbers[9]);
    font.clipPrecision = static_cast<std::uint8_t>(numbers[10]);
    font.quality = static_cast<std::uint8_t>(numbers[11]);
    font.pitchAndFamily = static_cast<std::uint8_t>(numbers[12]);
    const QByteArray face = UnescapedField(rest);
    // Cut after decoding, so that the limit counts characters and not bytes.
    font.faceName = (m_cp1252 ? DecodeCp1252(face) : QString::fromUtf8(face)).left(31);
    return font;
}

}  // namespace zv
