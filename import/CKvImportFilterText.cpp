#include "CKvImportFilterText.h"

#include <QFile>
#include <QStringView>

#include "ZvText.h"

namespace zv {

bool CKvImportFilterText::ReadBounded(QFile& file, QByteArray& bytes) {
    // In small steps up to one byte beyond the bound: a file that grew since size() was asked, or one without
    // a size, is caught too, and a small file never costs a buffer of the bound's size.
    constexpr qint64 kStep = qint64{64} * 1024;
    bytes.clear();
    bytes.reserve(qMin(file.size(), m_maxFileBytes) + 1);
    for (;;) {
        const qsizetype before = bytes.size();
        const qint64 step = qMin(kStep, m_maxFileBytes + 1 - before);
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

int CKvImportFilterText::Open() {
    if (m_open) return kAlreadyOpen;
    m_tooLarge = false;
    QFile file(Filename());
    if (!file.open(QIODevice::ReadOnly)) return kCannotOpen;
    if (file.size() > m_maxFileBytes) {
        m_tooLarge = true;
        return kCannotOpen;
    }
    QByteArray bytes;
    if (!ReadBounded(file, bytes)) return kCannotOpen;
    m_text = DecodeUtf8OrCp1252(bytes);
    m_pos = 0;
    m_fields.clear();
    m_open = true;
    return kOk;
}

int CKvImportFilterText::Close() {
    m_open = false;
    m_text.clear();
    m_pos = 0;
    m_fields.clear();
    return kOk;
}

int CKvImportFilterText::First() {
    if (!m_open) return kNotOpen;
    m_pos = 0;
    return Next();
}

int CKvImportFilterText::Next() {
    if (!m_open) return kNotOpen;
    m_fields.clear();
    const qsizetype size = m_text.size();
    if (m_pos >= size) return kEndOfFile;
    QString field;
    bool any = false;
    bool fieldStart = true;
    while (m_pos < size) {
        qsizetype lineFeed = 0;
        if (AtLineFeed(m_pos, &lineFeed)) {
            m_pos += lineFeed;
            break;
        }
        any = true;
        if (fieldStart && AtQualifier(m_pos)) {
            m_pos += Qualifier().size();
            ReadQualified(field);
            fieldStart = false;
        } else if (AtDelimiter(m_pos)) {
            m_fields.append(field);
            field.clear();
            m_pos += Delimiter().size();
            fieldStart = true;
        } else {
            // Up to the next character that may begin a delimiter or a line feed, at once.
            const qsizetype end = PlainRunEnd(m_pos + 1, Delimiter());
            field.append(QStringView(m_text).sliced(m_pos, end - m_pos));
            m_pos = end;
            fieldStart = false;
        }
    }
    if (any) m_fields.append(field);
    return kOk;
}

void CKvImportFilterText::ReadQualified(QString& field) {
    const qsizetype size = m_text.size();
    const qsizetype qualifierSize = Qualifier().size();
    while (m_pos < size) {
        qsizetype lineFeed = 0;
        if (AtQualifier(m_pos)) {
            const qsizetype after = m_pos + qualifierSize;
            if (AtQualifier(after)) {
                field.append(Qualifier());
                m_pos = after + qualifierSize;
                continue;
            }
            m_pos = after;
            // Only a qualifier before a delimiter, a line feed or the end closes the value; any other keeps
            // it open, so an apostrophe inside a value written by another program stays in it.
            if (m_pos >= size || AtDelimiter(m_pos) || AtLineFeed(m_pos, &lineFeed)) return;
            field.append(Qualifier());
        } else if (AtLineFeed(m_pos, &lineFeed)) {
            field.append(QStringLiteral("\r\n"));
            m_pos += lineFeed;
        } else {
            const qsizetype end = PlainRunEnd(m_pos + 1, Qualifier());
            field.append(QStringView(m_text).sliced(m_pos, end - m_pos));
            m_pos = end;
        }
    }
}

qsizetype CKvImportFilterText::PlainRunEnd(qsizetype pos, const QString& mark) const {
    const qsizetype size = m_text.size();
    const char16_t* text = reinterpret_cast<const char16_t*>(m_text.constData());
    const char16_t first = mark.isEmpty() ? u'\n' : mark.at(0).unicode();
    while (pos < size) {
        const char16_t c = text[pos];
        if (c == u'\n' || c == u'\r' || c == first) break;
        ++pos;
    }
    return pos;
}

bool CKvImportFilterText::AtLineFeed(qsizetype pos, qsizetype* length) const {
    if (pos >= m_text.size()) return false;
    if (m_text.at(pos) == u'\n') {
        *length = 1;
        return true;
    }
    if (m_text.at(pos) == u'\r' && pos + 1 < m_text.size() && m_text.at(pos + 1) == u'\n') {
        *length = 2;
        return true;
    }
    return false;
}

bool CKvImportFilterText::AtDelimiter(qsizetype pos) const {
    return !Delimiter().isEmpty() && QStringView(m_text).sliced(pos).startsWith(Delimiter());
}

bool CKvImportFilterText::AtQualifier(qsizetype pos) const {
    return !Qualifier().isEmpty() && pos < m_text.size() &&
           QStringView(m_text).sliced(pos).startsWith(Qualifier());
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
