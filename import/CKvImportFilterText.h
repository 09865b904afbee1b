#pragma once
#include <QByteArray>
#include <QString>
#include <QStringDecoder>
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
    // A mark (delimiter, qualifier) in the file's encoding; empty when the file cannot hold it, so that it
    // is never found.
    QByteArray Encoded(const QString& mark) const;
    // Reads one qualified value from m_pos (just after the opening qualifier) into the field.
    void ReadQualified();
    // The first position from pos on that holds a line feed, a CR or the byte mark.
    qsizetype PlainRunEnd(qsizetype pos, char mark) const;
    bool AtLineFeed(qsizetype pos, qsizetype* length) const;
    bool At(qsizetype pos, const QByteArray& mark) const;
    // The field is built from slices of the file; a run of adjacent slices is copied only when other
    // bytes (a single qualifier, CR LF) follow it.
    void Take(qsizetype begin, qsizetype end);
    void TakeBytes(QByteArrayView bytes);
    void FlushSlice();
    // The field read so far, decoded; the next field begins empty.
    QString TakeField();

    // The records are split on the file's bytes and only the fields decoded: the marks and line feeds are
    // whole characters in either encoding (UTF-8 never has a character's first byte inside another one).
    QByteArray m_bytes;
    bool m_utf8 = false;
    QStringDecoder m_utf8Decoder;
    QByteArray m_delimiter;
    QByteArray m_qualifier;
    QByteArray m_field;
    qsizetype m_sliceBegin = 0;
    qsizetype m_sliceEnd = 0;
    qsizetype m_pos = 0;
    qsizetype m_start = 0;
    bool m_open = false;
    bool m_tooLarge = false;
    qint64 m_maxFileBytes = kDefaultMaxFileBytes;
    QStringList m_fields;
};

}  // namespace zv
