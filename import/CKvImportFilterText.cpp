#include "CKvImportFilterText.h"

#include <QFile>
#include <cstring>

#include "ZvText.h"

namespace zv {

namespace {

// The byte that may begin mark; a line feed (which ends a run anyway) for none.
char RunMark(const QByteArray& mark) {
    return mark.isEmpty() ? '\n' : mark.at(0);
}

}  // namespace

bool CKvImportFilterText::ReadBounded(QFile& file, QByteArray& bytes) {
    // In small steps up to one byte beyond the bound: a file that grew since size() was asked, or one without
    // a size, is caught too, and a small file never costs a buffer of the bound's size.
    constexpr qint64 kStep = qint64{64} * 1024;
    bytes.clear();
    bytes.reserve(qMin(file.size(), m_maxFileBytes) + 1);
    for (;;) {
        const qsizetype before = bytes.size();
        qint64 step = qMin(kStep, m_maxFileBytes + 1 - before);
        // Within the reserved room while there is some: growing the buffer copies all of it.
        if (const qint64 room = bytes.capacity() - before; room > 0) step = qMin(step, room);
        bytes.resize(before + step);
        const qint64 got = file.read(bytes.data() + before, step);
        if (got < 0) return false;
        bytes.resize(before + got);
        if (bytes.size() > m_maxFileBytes) {
            m_tooLarge = true;
            return false;
        }
        if (got == 0) return true;
    }
}

QByteArray CKvImportFilterText::Encoded(const QString& mark) const {
    if (m_utf8) return mark.toUtf8();
    bool lossless = true;
    QByteArray bytes = EncodeCp1252(mark, &lossless);
    return lossless ? bytes : QByteArray();
}

int CKvImportFilterText::Open() {
    if (m_open) return kAlreadyOpen;
    m_tooLarge = false;
    QFile file(Filename());
    if (!file.open(QIODevice::ReadOnly)) return kCannotOpen;
    if (file.size() > m_maxFileBytes) {
        m_tooLarge = true;
        return kCannotOpen;
    }
    if (!ReadBounded(file, m_bytes)) {
        m_bytes.clear();
        return kCannotOpen;
    }
    m_utf8 = IsValidUtf8(m_bytes);
    m_start = m_utf8 && m_bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    // A byte-order mark inside the text is a character of its field.
    m_utf8Decoder = QStringDecoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    m_delimiter = Encoded(Delimiter());
    m_qualifier = Encoded(Qualifier());
    m_pos = m_start;
    m_fields.clear();
    m_open = true;
    return kOk;
}

int CKvImportFilterText::Close() {
    m_open = false;
    m_bytes.clear();
    m_field.clear();
    m_pos = m_sliceBegin = m_sliceEnd = 0;
    m_fields.clear();
    return kOk;
}

int CKvImportFilterText::First() {
    if (!m_open) return kNotOpen;
    m_pos = m_start;
    return Next();
}

int CKvImportFilterText::Next() {
    if (!m_open) return kNotOpen;
    m_fields.clear();
    const qsizetype size = m_bytes.size();
    if (m_pos >= size) return kEndOfFile;
    bool any = false;
    bool fieldStart = true;
    while (m_pos < size) {
        qsizetype lineFeed = 0;
        if (AtLineFeed(m_pos, &lineFeed)) {
            m_pos += lineFeed;
            break;
        }
        any = true;
        if (fieldStart && At(m_pos, m_qualifier)) {
            m_pos += m_qualifier.size();
            ReadQualified();
            fieldStart = false;
        } else if (At(m_pos, m_delimiter)) {
            m_fields.append(TakeField());
            m_pos += m_delimiter.size();
            fieldStart = true;
        } else {
            // Up to the next byte that may begin a delimiter or a line feed, at once.
            const qsizetype end = PlainRunEnd(m_pos + 1, RunMark(m_delimiter));
            Take(m_pos, end);
            m_pos = end;
            fieldStart = false;
        }
    }
    if (any) m_fields.append(TakeField());
    return kOk;
}

void CKvImportFilterText::ReadQualified() {
    const qsizetype size = m_bytes.size();
    const qsizetype qualifierSize = m_qualifier.size();
    while (m_pos < size) {
        qsizetype lineFeed = 0;
        if (At(m_pos, m_qualifier)) {
            const qsizetype after = m_pos + qualifierSize;
            if (At(after, m_qualifier)) {
                Take(m_pos, after);
                m_pos = after + qualifierSize;
                continue;
            }
            m_pos = after;
            // Only a qualifier before a delimiter, a line feed or the end closes the value; any other keeps
            // it open, so an apostrophe inside a value written by another program stays in it.
            if (m_pos >= size || At(m_pos, m_delimiter) || AtLineFeed(m_pos, &lineFeed)) return;
            TakeBytes(m_qualifier);
        } else if (AtLineFeed(m_pos, &lineFeed)) {
            TakeBytes("\r\n");
            m_pos += lineFeed;
        } else {
            const qsizetype end = PlainRunEnd(m_pos + 1, RunMark(m_qualifier));
            Take(m_pos, end);
            m_pos = end;
        }
    }
}

qsizetype CKvImportFilterText::PlainRunEnd(qsizetype pos, char mark) const {
    const qsizetype size = m_bytes.size();
    const char* bytes = m_bytes.constData();
    // Eight bytes at a time: a word holds byte b when (word ^ b repeated) has a zero byte.
    constexpr quint64 kOnes = 0x0101010101010101;
    constexpr quint64 kHighs = 0x8080808080808080;
    const auto holds = [](quint64 word, quint64 repeated) {
        const quint64 x = word ^ repeated;
        return ((x - kOnes) & ~x & kHighs) != 0;
    };
    const quint64 lineFeeds = kOnes * '\n';
    const quint64 returns = kOnes * '\r';
    const quint64 marks = kOnes * static_cast<unsigned char>(mark);
    for (; pos + 8 <= size; pos += 8) {
        quint64 word = 0;
        std::memcpy(&word, bytes + pos, sizeof word);
        if (holds(word, lineFeeds) || holds(word, returns) || holds(word, marks)) break;
    }
    for (; pos < size; ++pos) {
        const char c = bytes[pos];
        if (c == '\n' || c == '\r' || c == mark) break;
    }
    return pos;
}

bool CKvImportFilterText::AtLineFeed(qsizetype pos, qsizetype* length) const {
    if (pos >= m_bytes.size()) return false;
    if (m_bytes.at(pos) == '\n') {
        *length = 1;
        return true;
    }
    if (m_bytes.at(pos) == '\r' && pos + 1 < m_bytes.size() && m_bytes.at(pos + 1) == '\n') {
        *length = 2;
        return true;
    }
    return false;
}

bool CKvImportFilterText::At(qsizetype pos, const QByteArray& mark) const {
    const qsizetype size = mark.size();
    if (size == 0 || pos + size > m_bytes.size()) return false;
    const char* at = m_bytes.constData() + pos;
    for (qsizetype i = 0; i < size; ++i)
        if (at[i] != mark.at(i)) return false;
    return true;
}

void CKvImportFilterText::Take(qsizetype begin, qsizetype end) {
    if (begin != m_sliceEnd) {
        FlushSlice();
        m_sliceBegin = begin;
    }
    m_sliceEnd = end;
}

void CKvImportFilterText::TakeBytes(QByteArrayView bytes) {
    FlushSlice();
    m_field.append(bytes);
}

void CKvImportFilterText::FlushSlice() {
    m_field.append(QByteArrayView(m_bytes).sliced(m_sliceBegin, m_sliceEnd - m_sliceBegin));
    m_sliceBegin = m_sliceEnd = 0;
}

QString CKvImportFilterText::TakeField() {
    QByteArrayView bytes = QByteArrayView(m_bytes).sliced(m_sliceBegin, m_sliceEnd - m_sliceBegin);
    if (!m_field.isEmpty()) {
        FlushSlice();
        bytes = m_field;
    }
    QString field = m_utf8 ? QString(m_utf8Decoder.decode(bytes)) : DecodeCp1252(bytes);
    m_field.truncate(0);
    m_sliceBegin = m_sliceEnd = 0;
    return field;
}

int CKvImportFilterText::Last() {
    int result = First();
    while (result == kOk) result = Next();
    return result;
}

int CKvImportFilterText::GetFieldCount() const {
    return static_cast<int>(m_fields.size());
}

QString CKvImportFilterText::GetField(int n) const {
    if (n < 0 || n >= m_fields.size()) return {};
    return m_fields.at(n);
}

}  // namespace zv
