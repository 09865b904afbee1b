#pragma once
#include <QByteArray>
#include <QLatin1StringView>
#include <QString>
#include <initializer_list>
#include <memory>

namespace zv {

class CWholeFile;

// Writes an XML file of the web data sets line by line: the declaration, start and end tags on lines of
// their own and one line per element. Every line ends with CR LF, and so does every LF inside a value.
// Names and values are written as given (UTF-8): escaping is the caller's (XmlTextEscape). The file is
// owner-only and appears whole at Close or not at all; a write after a failure, or before Open, fails.
class CXmlWriter {
  public:
    explicit CXmlWriter(QString path);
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
    // Puts the file in place; false when it or any write before failed.
    bool Close();

    // The file and the system's reason for the first failure.
    QString ErrorString() const;

  private:
    // Appends one line made of parts.
    bool Put(std::initializer_list<QByteArrayView> parts);
    bool Flush();

    QString m_path;
    std::unique_ptr<CWholeFile> m_file;
    QByteArray m_buffer;
    bool m_failed = false;
    QString m_error;
};

}  // namespace zv
