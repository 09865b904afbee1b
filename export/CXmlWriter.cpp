#include "CXmlWriter.h"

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
    return Put("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n");
}

bool CXmlWriter::WriteStartTag(QLatin1StringView name) {
    return Put("<") && Put(Bytes(name)) && Put(">\r\n");
}

bool CXmlWriter::WriteElement(QLatin1StringView name, const QString& value) {
    if (!Put("<") || !Put(Bytes(name)) || !Put(">")) {
        return false;
    }
    // Text mode: an LF inside the value reaches the file as CR LF.
    QByteArray bytes = value.toUtf8();
    if (bytes.contains('\n')) {
        bytes.replace("\n", "\r\n");
    }
    return Put(bytes) && Put("</") && Put(Bytes(name)) && Put(">\r\n");
}

bool CXmlWriter::WriteEndTag(QLatin1StringView name) {
    return Put("</") && Put(Bytes(name)) && Put(">\r\n");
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

bool CXmlWriter::Put(QByteArrayView bytes) {
    if (m_failed || !m_file) {
        m_failed = true;
        return false;
    }
    m_buffer.append(bytes);
    return m_buffer.size() < kFlushBytes || Flush();
}

bool CXmlWriter::Flush() {
    if (!m_buffer.isEmpty() && m_file->write(m_buffer) != m_buffer.size()) {
        m_failed = true;
        m_error = m_file->ErrorString();
    }
    m_buffer.clear();
    return !m_failed;
}

}  // namespace zv
