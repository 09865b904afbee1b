#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "CKvImportFilter.h"

class QFile;

namespace zv {

// Reads a delimited text file: records end at a line feed outside qualified text (CR LF reads as one line
// feed), fields are split at delimiters outside qualified text. A qualifier opens qualified text only at the
// start of a field; inside it a doubled qualifier stands for one, and a qualifier before a delimiter, a line
// feed or the end of the file closes it and is dropped. A line feed inside qualified text becomes CR LF.
// The file is taken as UTF-8 when it is valid UTF-8 (a byte-order mark skipped), else as code page 1252.
class CKvImportFilterText : public CKvImportFilter {
  public:
    // A file beyond this size is not read (Open gives kCannotOpen and TooLarge()).
    static constexpr qint64 kDefaultMaxFileBytes = qint64{128} * 1024 * 1024;

    CKvImportFilterText() = default;
    ~CKvImportFilterText() override = default;
    CKvImportFilterText(const CKvImportFilterText&) = delete;
    CKvImportFilterText& operator=(const CKvImportFilterText&) = delete;

    void SetMaxFileBytes(qint64 maxFileBytes) { m_maxFileBytes = maxFileBytes; }
    // Whether the last Open failed because the file exceeds the size bound.
    bool TooLarge() const { return m_tooLarge; }

    int Open() override;
    int Close() override;
    int First() override;
    int Next() override;
    int Last() override;
    int GetFieldCount() const override;
    QString GetField(int n) const override;

  private:
    // The file's bytes; false when it cannot be read or exceeds the bound.
    bool ReadBounded(QFile& file, QByteArray& bytes);
    // Reads one qualified value from m_pos (just after the opening qualifier) into field.
    void ReadQualified(QString& field);
    // The first position from pos on that holds a line feed, a CR or the first character of mark.
    qsizetype PlainRunEnd(qsizetype pos, const QString& mark) const;
    bool AtLineFeed(qsizetype pos, qsizetype* length) const;
    bool AtDelimiter(qsizetype pos) const;
    bool AtQualifier(qsizetype pos) const;

    QString m_text;
    qsizetype m_pos = 0;
    bool m_open = false;
    bool m_tooLarge = false;
    qint64 m_maxFileBytes = kDefaultMaxFileBytes;
    QStringList m_fields;
};

}  // namespace zv
