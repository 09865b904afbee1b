#include "CKvImportFilterText.h"

#include <algorithm>
#include <cstring>

#include "CStringTable.h"
#include "StringIds.h"
#include "ZvText.h"

namespace zv {

namespace {

// Splitting stops this many bytes before the end of the bytes read: a delimiter of three characters, a
// doubled qualifier or CR LF looked at from a position before that is always whole.
constexpr qsizetype kGuard = 32;

// The byte that may begin mark; a line feed (which ends a run anyway) for none.
char RunMark(const QByteArray& mark) {
    return mark.isEmpty() ? '\n' : mark.at(0);
}

// Where the bytes end on a character's boundary: a character cut at the end is left for the next piece.
qsizetype WholeCharactersEnd(QByteArrayView bytes) {
    const qsizetype size = bytes.size();
    for (qsizetype back = 1; back <= 3 && back <= size; ++back) {
        const auto c = static_cast<unsigned char>(bytes.at(size - back));
        if (c < 0x80) return size;
        if (c >= 0xC0) {
            const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            return length > back ? size - back : size;
        }
    }
    return size;
}

}  // namespace

bool CKvImportFilterText::GuessUtf8() {
    if (!m_file.seek(0)) return false;
    QByteArray piece;
    qint64 seen = 0;
    for (;;) {
        qint64 step = kDefaultPieceBytes;
        if (m_guessBytes >= 0) step = qMin(step, m_guessBytes - seen);
        if (const qint64 left = m_file.size() - m_file.pos(); left >= 0) step = qMin(step, left + 1);
        if (step <= 0) return true;
        const qsizetype carried = piece.size();
        piece.resize(carried + step);
        const qint64 got = m_file.read(piece.data() + carried, step);
        if (got < 0) return false;
        piece.resize(carried + got);
        seen += got;
        // At the end of the file a cut character is invalid; before it, it is checked with the next piece.
        const qsizetype whole = got == 0 ? piece.size() : WholeCharactersEnd(piece);
        if (!QByteArrayView(piece).first(whole).isValidUtf8()) return false;
        if (got == 0) return true;
        piece.remove(0, whole);
    }
}

bool CKvImportFilterText::ReadMore(qsizetype want) {
    // The bytes before the record are done with.
    if (m_recordStart > 0) {
        m_bytes.remove(0, m_recordStart);
        m_pos -= m_recordStart;
        m_recordStart = 0;
    }
    // A small file costs no buffer of a piece's size.
    if (const qint64 left = m_file.size() - m_file.pos(); left >= 0) want = qMin<qint64>(want, left + 1);
    const qsizetype before = m_bytes.size();
    m_bytes.resize(before + want);
    qsizetype got = 0;
    while (got < want) {
        const qint64 read = m_file.read(m_bytes.data() + before + got, want - got);
        if (read < 0) {
            m_bytes.resize(before + got);
            return false;
        }
        if (read == 0) {
            m_atEnd = true;
            break;
        }
        got += read;
    }
    m_bytes.resize(before + got);
    return true;
}

QByteArray CKvImportFilterText::Encoded(const QString& mark) const {
    if (m_utf8) return mark.toUtf8();
    bool lossless = true;
    QByteArray bytes = EncodeCp1252(mark, &lossless);
    return lossless ? bytes : QByteArray();
}

int CKvImportFilterText::Open() {
    if (m_open) return kAlreadyOpen;
    m_file.setFileName(Filename());
    if (!m_file.open(QIODevice::ReadOnly)) return kCannotOpen;
    switch (m_codePage) {
        case ECodePage::Utf8:
            m_utf8 = true;
            break;
        case ECodePage::Cp1252:
            m_utf8 = false;
            break;
        case ECodePage::Guess:
            m_utf8 = GuessUtf8();
            if (m_file.error() != QFileDevice::NoError) {
                m_file.close();
                return kCannotOpen;
            }
            break;
    }
    // A byte-order mark inside the text is a character of its field.
    m_utf8Decoder = QStringDecoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    m_delimiter = Encoded(Delimiter());
    m_qualifier = Encoded(Qualifier());
    m_open = true;
    m_fields.clear();
    if (!Rewind()) {
        Close();
        return kCannotOpen;
    }
    return kOk;
}

bool CKvImportFilterText::Rewind() {
    m_bytes.clear();
    m_atEnd = false;
    m_pos = m_recordStart = 0;
    m_line = 1;
    m_failed = false;
    m_refusal.clear();
    ResetField();
    // At least the byte-order mark.
    if (!m_file.seek(0) || !ReadMore(qMax<qsizetype>(m_pieceBytes, 3))) return false;
    if (m_utf8 && m_bytes.startsWith("\xEF\xBB\xBF")) m_pos = m_recordStart = 3;
    return true;
}

int CKvImportFilterText::Close() {
    m_open = false;
    m_file.close();
    m_bytes = QByteArray();
    ResetField();
    m_pos = m_recordStart = 0;
    m_fields.clear();
    return kOk;
}

int CKvImportFilterText::First() {
    if (!m_open) return kNotOpen;
    m_fields.clear();
    if (!Rewind()) return Refuse(Str::MsgTextFileReadFailed, -1);
    return Next();
}

int CKvImportFilterText::Next() {
    if (!m_open) return kNotOpen;
    m_fields.clear();
    m_dropped = false;
    if (m_failed) return kRefused;
    m_recordStart = m_pos;
    for (;;) {
        if (m_pos >= m_bytes.size() && m_atEnd) return kEndOfFile;
        m_end = m_atEnd ? m_bytes.size() : qMax(m_pos, m_bytes.size() - kGuard);
        if (SplitRecord()) break;
        if (m_failed) return kRefused;
        // The record goes on beyond the bytes read: split again from its start with more of them.
        m_pos = m_recordStart;
        m_fields.clear();
        ResetField();
        if (m_end - m_recordStart > m_maxRecordBytes)
            return Refuse(Str::MsgTextRecordTooLong, m_maxRecordBytes);
        if (!ReadMore(qMax(m_pieceBytes, m_bytes.size() - m_recordStart)))
            return Refuse(Str::MsgTextFileReadFailed, -1);
    }
    if (m_contentEnd - m_recordStart > m_maxRecordBytes)
        return Refuse(Str::MsgTextRecordTooLong, m_maxRecordBytes);
    m_line += std::count(m_bytes.cbegin() + m_recordStart, m_bytes.cbegin() + m_pos, '\n');
    m_recordStart = m_pos;
    return kOk;
}

bool CKvImportFilterText::SplitRecord() {
    bool any = false;
    bool fieldStart = true;
    while (m_pos < m_end) {
        qsizetype lineFeed = 0;
        if (AtLineFeed(m_pos, &lineFeed)) {
            m_contentEnd = m_pos;
            m_pos += lineFeed;
            if (any) return AddField();
            return true;
        }
        any = true;
        if (fieldStart && At(m_pos, m_qualifier)) {
            m_pos += m_qualifier.size();
            ReadQualified();
            fieldStart = false;
        } else if (At(m_pos, m_delimiter)) {
            if (!AddField()) return false;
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
    if (!m_atEnd) return false;
    m_contentEnd = m_pos;
    return !any || AddField();
}

bool CKvImportFilterText::AddField() {
    if (m_fields.size() < m_maxFields) {
        m_fields.append(TakeField());
        return true;
    }
    ResetField();
    if (m_beyondFields == EBeyondFields::Drop) {
        m_dropped = true;
        return true;
    }
    Refuse(Str::MsgTextRecordTooManyFields, m_maxFields);
    return false;
}

int CKvImportFilterText::Refuse(int textId, qint64 bound) {
    m_failed = true;
    m_fields.clear();
    ResetField();
    m_refusal = LoadString(textId).arg(FormatShownCount(m_line));
    if (bound >= 0) m_refusal = m_refusal.arg(FormatShownCount(bound));
    return kRefused;
}

void CKvImportFilterText::ReadQualified() {
    const qsizetype qualifierSize = m_qualifier.size();
    while (m_pos < m_end) {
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
            if (m_pos >= m_end || At(m_pos, m_delimiter) || AtLineFeed(m_pos, &lineFeed)) return;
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
    const qsizetype size = m_end;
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

void CKvImportFilterText::ResetField() {
    m_field.truncate(0);
    m_sliceBegin = m_sliceEnd = 0;
}

QString CKvImportFilterText::TakeField() {
    QByteArrayView bytes = QByteArrayView(m_bytes).sliced(m_sliceBegin, m_sliceEnd - m_sliceBegin);
    if (!m_field.isEmpty()) {
        FlushSlice();
        bytes = m_field;
    }
    QString field = m_utf8 ? QString(m_utf8Decoder.decode(bytes)) : DecodeCp1252(bytes);
    ResetField();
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
