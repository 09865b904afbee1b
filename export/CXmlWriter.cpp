/*
 * Builds each XML line in a memory buffer and passes the buffer to the file once it holds
 * kFlushBytes. A line first reserves room for its largest size, is then filled through a moving
 * pointer, and is counted by Written from its end pointer. Open comes before the writes and Close
 * after them, because only Close commits the file. A failure stays in m_failed until the next
 * Open, so the result of Close covers all the writes before it.
 */
#include "CXmlWriter.h"

#include <charconv>
#include <cstring>
#include <iterator>

#include "CWholeFile.h"

namespace zv {

namespace {
// "<" and ">" around the name before the value, "</", ">" and CR LF after it.
constexpr qsizetype kOpenTagBytes = 2;
constexpr qsizetype kCloseTagBytes = 5;

// Copies the bytes to at; returns the end.
char* Copy(char* at, QByteArrayView bytes) {
    // An empty view may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (bytes.isEmpty()) {
        return at;
    }
    std::memcpy(at, bytes.data(), static_cast<size_t>(bytes.size()));
    return at + bytes.size();
}

char* Copy(char* at, QLatin1StringView name) {
    std::memcpy(at, name.data(), static_cast<size_t>(name.size()));
    return at + name.size();
}

// "</name>" and the line end.
char* CloseElement(char* at, QLatin1StringView name) {
    *at++ = '<';
    *at++ = '/';
    at = Copy(at, name);
    *at++ = '>';
    *at++ = '\r';
    *at++ = '\n';
    return at;
}
}  // namespace

CXmlWriter::CXmlWriter(QString path, qsizetype bufferBytes)
    : m_path(std::move(path)), m_buffer(bufferBytes) {}

CXmlWriter::~CXmlWriter() = default;

bool CXmlWriter::Open() {
    m_file = std::make_unique<CWholeFile>(m_path, CWholeFile::Access::OwnerOnly);
    m_failed = !m_file->Open();
    if (m_failed) {
        m_error = m_file->ErrorString();
        // With m_file null, later writes fail in Written instead of reaching a file that did not
        // open.
        m_file.reset();
    }
    return !m_failed;
}

bool CXmlWriter::WriteDeclaration() {
    return Put({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"});
}

bool CXmlWriter::WriteStartTag(QLatin1StringView name) {
    return Put({"<", QByteArrayView(name.data(), name.size()), ">\r\n"});
}

bool CXmlWriter::WriteElement(QLatin1StringView name, const QString& value) {
    return WriteElementUtf8(name, value.toUtf8());
}

bool CXmlWriter::WriteElementUtf8(QLatin1StringView name, QByteArrayView value) {
    // Text mode: an LF inside the value reaches the file as CR LF.
    char* at = BeginElement(name, 2 * value.size());
    // The room is twice the value's size in case every byte is an LF; "a", LF, "b" fills 4 of its
    // 6 bytes.
    for (const char c : value) {
        if (c == '\n') {
            *at++ = '\r';
        }
        *at++ = c;
    }
    return EndElement(name, at);
}

bool CXmlWriter::WriteElement(QLatin1StringView name, qint64 value) {
    // 20 characters hold the longest qint64, a minus sign and 19 digits, so to_chars cannot run
    // out of room.
    char* at = BeginElement(name, 20);
    return EndElement(name, std::to_chars(at, at + 20, value).ptr);
}

bool CXmlWriter::WriteEndTag(QLatin1StringView name) {
    return Put({"</", QByteArrayView(name.data(), name.size()), ">\r\n"});
}

char* CXmlWriter::BeginElement(QLatin1StringView name, qsizetype maxValue) {
    // A 4-byte name with maxValue 10 reserves 2 + 4 + 10 + 5 + 4 = 25 bytes.
    char* at = m_buffer.Room(kOpenTagBytes + name.size() + maxValue + kCloseTagBytes + name.size());
    *at++ = '<';
    at = Copy(at, name);
    *at++ = '>';
    return at;
}

bool CXmlWriter::EndElement(QLatin1StringView name, char* valueEnd) {
    return Written(CloseElement(valueEnd, name));
}

bool CXmlWriter::Close() {
    // Reached when Open failed or was not called, and also on a second Close, which therefore
    // returns false.
    if (!m_file) {
        m_failed = true;
        return false;
    }
    // Commit runs only after the rest of the buffer is written; after any failure the file object
    // is released uncommitted.
    if (!m_failed && Flush() && !m_file->Commit()) {
        m_failed = true;
        m_error = m_file->ErrorString();
    }
    m_file.reset();
    return !m_failed;
}

QString CXmlWriter::ErrorString() const {
    if (m_error.isEmpty()) {
        return m_path;
    }
    return m_path + QStringLiteral(": ") + m_error;
}

bool CXmlWriter::Put(std::initializer_list<QByteArrayView> parts) {
    qsizetype size = 0;
    for (const QByteArrayView part : parts) {
        size += part.size();
    }
    char* at = m_buffer.Room(size);
    for (const QByteArrayView part : parts) {
        at = Copy(at, part);
    }
    return Written(at);
}

bool CXmlWriter::Written(const char* end) {
    if (m_failed || !m_file) {
        m_failed = true;
        return false;
    }
    m_buffer.Used(end);
    // Below the threshold the line stays in memory, so a true result does not mean it is in the
    // file yet; a write error can surface at a later line or at Close.
    return m_buffer.Size() < kFlushBytes || Flush();
}

bool CXmlWriter::Flush() {
    if (!m_buffer.WriteTo(*m_file)) {
        m_failed = true;
        m_error = m_file->ErrorString();
    }
    return !m_failed;
}

}  // namespace zv
