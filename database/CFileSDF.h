#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QString>
#include <array>
#include <stdexcept>
#include <vector>

#include "ZvBinary.h"

namespace zv {

// A file operation of CFileSDF failed (the file's own error text).
class CFileException : public std::runtime_error {
  public:
    explicit CFileException(const QString& message);
    const QString& Message() const { return m_message; }

  private:
    QString m_message;
};

// A file of text records: fields joined by a separator character, each record ended by CR LF. A record
// may span several physical lines; the reader knows per record type how many separators it holds.
//
// Files are written in UTF-8. A file that is not valid UTF-8 is read as code page 1252 (files of the
// earlier Windows system).
//
// Text escaping: "#" inside a value is written as "!$!". That alone cannot tell a value holding "!$!"
// from one holding "#", and line breaks at the end of a value are lost on reading. With lossless text
// switched on, "!" is written as "!!!", CR as "!r!" and LF as "!n!" as well, so every value comes back
// exactly; such files must be read with lossless text on.
class CFileSDF {
  public:
    static constexpr int kRecordTypes = 30;

    // How the last ReadRecord ended.
    enum class RecordEnd {
        Complete,         // at the CR that follows the expected separators
        Truncated,        // the file ended before that CR
        ExcessSeparator,  // more separators than the record type expects
        BadType,          // the first field is not a record type 0..29
    };

    CFileSDF();
    ~CFileSDF();
    CFileSDF(const CFileSDF&) = delete;
    CFileSDF& operator=(const CFileSDF&) = delete;

    // Creates (replacing) a file for writing, owner-only (0600), never through a link that stands under
    // the name; false when it cannot be created.
    bool OpenWrite(const QString& path);
    // Opens a file for reading; false when it cannot be opened.
    bool OpenRead(const QString& path);
    // Writes what is pending, flushes a written file to the disk and closes; raises CFileException when
    // the data cannot be written.
    void Close();
    bool IsOpen() const { return m_file.isOpen(); }
    QString ErrorString() const;
    // True when the file being read is code page 1252 (not valid UTF-8).
    bool IsCp1252() const { return m_cp1252; }

    void SetSeparator(char separator) { m_separator = separator; }
    char GetSeparator() const { return m_separator; }
    // Expected separator count of one record type (0..29); other types are ignored.
    void SetFieldCount(int recordType, int count);
    void SetLosslessText(bool on) { m_lossless = on; }
    bool LosslessText() const { return m_lossless; }

    // Writing: the first field of a record is put with newRecord set; EndRecord writes the record.
    void PutText(const QString& value, bool newRecord = false);
    void PutTextUtf8(QByteArrayView utf8, bool newRecord = false);
    void PutInt(qint64 value, bool newRecord = false);
    void PutBool(bool value, bool newRecord = false);
    // "%f", cut (not rounded) to the given number of decimals.
    void PutDouble(double value, int decimals, bool newRecord = false);
    // The shortest text that reads back as the same value.
    void PutDoubleExact(double value, bool newRecord = false);
    void PutFont(const LogFontData& font, bool newRecord = false);
    // Appends CR LF and writes the record; raises CFileException when it cannot be written.
    void EndRecord();

    // Reading.
    bool ReadRecord();
    bool ReadFirstRecord();
    // Goes back to an offset that RecordOffset gave, so that the record there is read again.
    void SeekTo(qint64 offset);
    bool ReadLine();
    RecordEnd LastRecordEnd() const { return m_recordEnd; }
    // True when the file being read ends with CR LF, as the last record of a whole file does.
    bool EndsWithLineEnd() const {
        return m_size >= 2 && m_data[m_size - 2] == '\r' && m_data[m_size - 1] == '\n';
    }
    // Offset of the last record read from the start of the file.
    qint64 RecordOffset() const { return m_recordOffset; }
    // The record type of the last record: its first field as a number, -1 when it is not a plain number
    // of a known type (0..kRecordTypes-1).
    // Fixed when the record is read, so it names the type whose separators were counted.
    int RecordType() const { return m_recordType; }
    QString GetField(int index);
    // The field's text as UTF-8 bytes (converted from code page 1252 when the file is such).
    QByteArray GetFieldUtf8(int index);
    int GetInt(int index);
    bool GetBool(int index);
    double GetDouble(int index);
    LogFontData GetFont(int index);

  private:
    // Writes every byte (a short write is repeated); false when the file system refuses.
    bool WriteAll(QByteArrayView bytes);
    void AppendSeparatorIfNeeded(bool newRecord);
    void AppendEscaped(QByteArrayView utf8);
    void SplitFields();
    QByteArrayView RawField(int index);
    QByteArray UnescapedField(QByteArrayView raw) const;
    QByteArray ToUtf8(QByteArray bytes) const;
    void StartRecord();
    int ParseRecordType(QByteArrayView record) const;

    QFile m_file;
    QString m_openError;
    char m_separator = '#';
    bool m_lossless = false;
    std::array<int, kRecordTypes> m_fieldCounts{};

    // Writing.
    QByteArray m_writeBuffer;
    qsizetype m_recordStart = 0;

    // Reading: the whole file, read into memory.
    const char* m_data = nullptr;
    qint64 m_size = 0;
    qint64 m_pos = 0;
    QByteArray m_fileBytes;
    bool m_cp1252 = false;
    QByteArrayView m_record;
    QByteArray m_lineBuffer;
    qint64 m_recordOffset = 0;
    int m_recordType = -1;
    RecordEnd m_recordEnd = RecordEnd::Complete;
    bool m_fieldsSplit = false;
    std::vector<QByteArrayView> m_fields;
};

}  // namespace zv
