#pragma once
#include <QByteArrayView>
#include <QLatin1StringView>
#include <QString>
#include <initializer_list>
#include <memory>

#include "CByteBuffer.h"

namespace zv {

class CWholeFile;

// Writes an XML file of the web data sets line by line: the declaration, start and end tags on lines of
// their own and one line per element. Every line ends with CR LF, and so does every LF inside a value.
// Names and values are written as given (UTF-8): escaping is the caller's (XmlTextEscape). The file is
// owner-only and appears whole at Close or not at all; a write after a failure, or before Open, fails.
class CXmlWriter {
  public:
    // The buffer starts at bufferBytes and grows to what a line needs; the file is written each time the
    // buffer holds kFlushBytes.
    static constexpr qsizetype kFlushBytes = qsizetype{256} * 1024;
    explicit CXmlWriter(QString path, qsizetype bufferBytes = kFlushBytes + 4096);
    ~CXmlWriter();
    CXmlWriter(const CXmlWriter&) = delete;
    CXmlWriter& operator=(const CXmlWriter&) = delete;

    bool Open();
    bool WriteDeclaration();
    bool WriteStartTag(QLatin1StringView name);
    bool WriteElement(QLatin1StringView name, const QString& value);
    // The same with the value as UTF-8 bytes.
    bool WriteElementUtf8(QLatin1StringView name, QByteArrayView value);
    // An element whose value is the number in decimal.
    bool WriteElement(QLatin1StringView name, qint64 value);
    bool WriteEndTag(QLatin1StringView name);

    // An element whose value the caller escapes straight into the file's buffer: at most maxValue bytes
    // at the pointer returned, its line breaks already CR LF, ended by EndElement at the value's end.
    // Any other write before EndElement drops the begun element. The room taken is exactly the
    // element's line at a value of maxValue bytes.
    char* BeginElement(QLatin1StringView name, qsizetype maxValue);
    bool EndElement(QLatin1StringView name, char* valueEnd);

    // Puts the file in place; false when it or any write before failed.
    bool Close();

    // The file and the system's reason for the first failure.
    QString ErrorString() const;
    const QString& Path() const { return m_path; }
    // The system's reason for the first failure; empty when there was none to tell.
    const QString& Reason() const { return m_error; }

  private:
    // Appends one line made of parts.
    bool Put(std::initializer_list<QByteArrayView> parts);
    // Marks the line ending at end as written; hands a full buffer to the file.
    bool Written(const char* end);
    bool Flush();

    QString m_path;
    std::unique_ptr<CWholeFile> m_file;
    CByteBuffer m_buffer;
    bool m_failed = false;
    QString m_error;
};

}  // namespace zv
