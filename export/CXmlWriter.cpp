#include "CXmlWriter.h"

#include <charconv>
#include <cstring>
#include <iterator>

#include "CWholeFile.h"

namespace zv {

namespace {
constexpr qsizetype kFlushBytes = 1 << 16;

QByteArrayView Bytes(QLatin1StringView name) {
    return {name.data(), name.size()};
}
}  // namespace

CXmlWriter::CXmlWriter(QString path) : m_path(std::move(path)) {}

CXmlWriter::~CXmlWriter() = default;

bool CXmlWriter::Open() {
    m_file = std::make_unique<CWholeFile>(m_path, CWholeFile::Access::OwnerOnly);
    m_failed = !m_file->Open();
    if (m_failed) {
        m_error = m_file->ErrorString();
        m_file.reset();
    }
    return !m_failed;
}

bool CXmlWriter::WriteDeclaration() {
    return Put({"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"});
}

bool CXmlWriter::WriteStartTag(QLatin1StringView name) {
    return Put({"<", Bytes(name), ">\r\n"});
}

bool CXmlWriter::WriteElement(QLatin1StringView name, const QString& value) {
    return WriteElementUtf8(name, value.toUtf8());
}

bool CXmlWriter::WriteElementUtf8(QLatin1StringView name, QByteArrayView value) {
    // Text mode: an LF inside the value reaches the file as CR LF.
    if (value.contains('\n')) {
        const QByteArray bytes = value.toByteArray().replace("\n", "\r\n");
        return Put({"<", Bytes(name), ">", bytes, "</", Bytes(name), ">\r\n"});
    }
    return Put({"<", Bytes(name), ">", value, "</", Bytes(name), ">\r\n"});
}

bool CXmlWriter::WriteElement(QLatin1StringView name, qint64 value) {
    char digits[24];
    const auto end = std::to_chars(std::begin(digits), std::end(digits), value).ptr;
    return Put({"<", Bytes(name), ">", QByteArrayView(digits, end - digits), "</", Bytes(name), ">\r\n"});
}

bool CXmlWriter::WriteEndTag(QLatin1StringView name) {
    return Put({"</", Bytes(name), ">\r\n"});
}

bool CXmlWriter::Close() {
    if (!m_file) {
        m_failed = true;
        return false;
    }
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
    if (m_failed || !m_file) {
        m_failed = true;
        return false;
    }
    qsizetype size = 0;
    for (const QByteArrayView part : parts) {
        size += part.size();
    }
    qsizetype at = m_buffer.size();
    m_buffer.resize(at + size);
    for (const QByteArrayView part : parts) {
        std::memcpy(m_buffer.data() + at, part.data(), static_cast<size_t>(part.size()));
        at += part.size();
    }
    return m_buffer.size() < kFlushBytes || Flush();
}

bool CXmlWriter::Flush() {
    if (!m_buffer.isEmpty() && m_file->write(m_buffer) != m_buffer.size()) {
        m_failed = true;
        m_error = m_file->ErrorString();
    }
    m_buffer.resize(0);
    return !m_failed;
}

}  // namespace zv
