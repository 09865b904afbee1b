#pragma once
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringDecoder>
#include <QStringList>

#include "CKvImportFilter.h"

namespace zv {

// Reads a delimited text file: records end at a line feed outside qualified text (CR LF reads as one line
// feed), fields are split at delimiters outside qualified text. A qualifier opens qualified text only at the
// start of a field; inside it a doubled qualifier stands for one, and a qualifier before a delimiter, a line
// feed or the end of the file closes it and is dropped. A line feed inside qualified text becomes CR LF.
// The file is read a piece at a time: memory is bounded by the longest record, not the file. A record
// beyond the byte bound or the field bound ends the reading with kRefused and a message naming the bound
// and the line. The code page is the one set, or, when none is, UTF-8 for a file that is valid UTF-8 (a
// byte-order mark skipped) and 1252 for any other.
class CKvImportFilterText : public CKvImportFilter {
  public:
    // Next's result for a record beyond a bound or a file that cannot be read further; Refusal says why.
    static constexpr int kRefused = 11;
    // Far beyond what a picture's fields can fill (about sixty texts of at most 255 characters).
    static constexpr qsizetype kDefaultMaxRecordBytes = qsizetype{16} * 1024 * 1024;
    static constexpr int kDefaultMaxFields = 4096;

    enum class ECodePage { Guess, Cp1252, Utf8 };
    // What a field beyond the field bound does: refuse the record, or be left out (a preview's columns).
    enum class EBeyondFields { Refuse, Drop };

    CKvImportFilterText() = default;
    ~CKvImportFilterText() override = default;
    CKvImportFilterText(const CKvImportFilterText&) = delete;
    CKvImportFilterText& operator=(const CKvImportFilterText&) = delete;

    void SetMaxRecordBytes(qsizetype maxRecordBytes) { m_maxRecordBytes = maxRecordBytes; }
    void SetMaxFields(int maxFields, EBeyondFields beyond = EBeyondFields::Refuse) {
        m_maxFields = maxFields;
        m_beyondFields = beyond;
    }
    void SetCodePage(ECodePage codePage) { m_codePage = codePage; }
    // The file is read in pieces of this size (at least one byte); small pieces let a test or fuzzer cut
    // the file at every place.
    void SetPieceBytes(qsizetype pieceBytes) { m_pieceBytes = qMax<qsizetype>(1, pieceBytes); }
    static constexpr qsizetype kDefaultPieceBytes = qsizetype{1} << 20;
    // The guess looks at no more than this many bytes from the start (a preview's bound of work); the
    // whole file when negative.
    void SetGuessBytes(qint64 guessBytes) { m_guessBytes = guessBytes; }

    bool CodePageWasSet() const { return m_codePage != ECodePage::Guess; }
    // After Open: the code page the file is read in (never Guess).
    ECodePage UsedCodePage() const { return m_utf8 ? ECodePage::Utf8 : ECodePage::Cp1252; }
    // After kRefused: the German message naming the bound (or the failed read) and the line.
    const QString& Refusal() const { return m_refusal; }
    // After Next with EBeyondFields::Drop: whether the record had fields beyond the bound.
    bool FieldsDropped() const { return m_dropped; }

    int Open() override;
    int Close() override;
    int First() override;
    int Next() override;
    int Last() override;
    int GetFieldCount() const override;
    QString GetField(int n) const override;

  private:
    // Whether the file from its start is valid UTF-8, as far as the guess looks.
    bool GuessUtf8();
    // Reads at least want more bytes into the buffer (fewer at the end of the file); keeps the bytes from
    // m_recordStart on. False when the file cannot be read.
    bool ReadMore(qsizetype want);
    // Splits the record at m_pos within the bytes read; false when it runs into the end of the bytes read
    // before the end of the file (the record must be split again with more bytes).
    bool SplitRecord();
    // Back to the start of the file; false when it cannot be read.
    bool Rewind();
    // The refusal message of textId for the record at m_line (with the bound, when not negative).
    int Refuse(int textId, qint64 bound);
    // Ends the field; false when it is beyond the field bound and the record is refused.
    bool AddField();
    // A mark (delimiter, qualifier) in the file's encoding; empty when the file cannot hold it, so that it
    // is never found.
    QByteArray Encoded(const QString& mark) const;
    // Reads one qualified value from m_pos (just after the opening qualifier) into the field.
    void ReadQualified();
    // The first position from pos on, below m_end, that holds a line feed, a CR or the byte mark.
    qsizetype PlainRunEnd(qsizetype pos, char mark) const;
    bool AtLineFeed(qsizetype pos, qsizetype* length) const;
    bool At(qsizetype pos, const QByteArray& mark) const;
    // The field is built from slices of the buffer; a run of adjacent slices is copied only when other
    // bytes (a single qualifier, CR LF) follow it.
    void Take(qsizetype begin, qsizetype end);
    void TakeBytes(QByteArrayView bytes);
    void FlushSlice();
    void ResetField();
    // The field read so far, decoded; the next field begins empty.
    QString TakeField();

    // The records are split on the file's bytes and only the fields decoded: the marks and line feeds are
    // whole characters in either encoding (UTF-8 never has a character's first byte inside another one).
    QFile m_file;
    // The bytes read and not yet taken; m_bytes[0] is the start of the record being read or later.
    QByteArray m_bytes;
    bool m_atEnd = false;
    // Where splitting stops: the end of the bytes read at the end of the file, else some bytes before it,
    // so that a mark or CR LF is never looked at cut.
    qsizetype m_end = 0;
    bool m_utf8 = false;
    bool m_bom = false;
    QStringDecoder m_utf8Decoder;
    QByteArray m_delimiter;
    QByteArray m_qualifier;
    QByteArray m_field;
    qsizetype m_sliceBegin = 0;
    qsizetype m_sliceEnd = 0;
    qsizetype m_pos = 0;
    qsizetype m_recordStart = 0;
    // Where the record's bytes end, before its line feed.
    qsizetype m_contentEnd = 0;
    // The line at m_recordStart, from 1.
    qint64 m_line = 1;
    bool m_open = false;
    bool m_failed = false;
    bool m_dropped = false;
    qsizetype m_maxRecordBytes = kDefaultMaxRecordBytes;
    int m_maxFields = kDefaultMaxFields;
    EBeyondFields m_beyondFields = EBeyondFields::Refuse;
    ECodePage m_codePage = ECodePage::Guess;
    qint64 m_guessBytes = -1;
    qsizetype m_pieceBytes = kDefaultPieceBytes;
    QString m_refusal;
    QStringList m_fields;
};

}  // namespace zv
