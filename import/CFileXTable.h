#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace zv {

// A table file of the program's first version: a 2054-byte header, then records of a fixed size, a
// number of them in each 2048-byte block (or one after another). Texts are fixed-size fields in code page
// 850 ended by a 0 byte; small numbers are 2 bytes, the most significant first, its top bit ignored. The
// file is read whole (within a size bound) before any record is used.
class CFileXTable {
  public:
    enum OpenResult { kOpened = 0, kCannotOpen = 1, kTooLarge = 2 };
    static constexpr qint64 kHeaderSize = 2054;
    static constexpr qint64 kBlockSize = 2048;
    // Far beyond what the first version could hold (a few ten thousand pictures).
    static constexpr qint64 kMaxFileSize = qint64{64} << 20;

    virtual ~CFileXTable() = default;

    OpenResult Open(const QString& path);
    // The file's bytes given directly; false (and no records) beyond the bound.
    bool SetBytes(QByteArray bytes);

    // Whole records in the file, up to the first one the file cuts short.
    qint64 RecordCount() const;
    // Makes the first or next record current; false when the file holds no further whole record.
    bool ReadFirst();
    bool ReadNext();

  protected:
    // perBlock 0: the records follow each other without blocks.
    CFileXTable(int recordSize, int perBlock) : m_recordSize(recordSize), m_perBlock(perBlock) {}

    // A text field of the current record, up to its first 0 byte.
    QByteArray RawText(int offset, int size) const;
    QString Text(int offset, int size) const;
    // A number text is usable when it is not empty and every character lies in 32..126.
    bool IsUsableNumberText(int offset, int size) const;
    int SmallNumber(int offset) const;
    unsigned char Byte(int offset) const;

  private:
    bool Select(qint64 index);

    const int m_recordSize;
    const int m_perBlock;
    QByteArray m_bytes;
    qint64 m_next = 0;
    QByteArrayView m_record;
};

// The picture table: 312-byte records, 6 per block.
class CFileXDia : public CFileXTable {
  public:
    CFileXDia() : CFileXTable(312, 6) {}
    QString GetNummer() const { return Text(0, 8); }
    bool IsNummerUsable() const { return IsUsableNumberText(0, 8); }
    // Days since 1 January 1900 (day 0); -1 when the record holds no valid date (1..69999).
    int GetDayNumber() const;
    QString GetOrt() const { return Text(12, 50); }
    QString GetBeschreibung() const { return Text(62, 250); }
};

// The keyword table: 32-byte records, one after another.
class CFileXStich : public CFileXTable {
  public:
    CFileXStich() : CFileXTable(32, 0) {}
    int GetNummer() const { return SmallNumber(0); }
    QString GetName() const { return Text(2, 30); }
};

// The link table: 10-byte records, 204 per block.
class CFileXLnk : public CFileXTable {
  public:
    CFileXLnk() : CFileXTable(10, 204) {}
    QString GetBildNummer() const { return Text(0, 8); }
    bool IsBildNummerUsable() const { return IsUsableNumberText(0, 8); }
    int GetStichwortNr() const { return SmallNumber(8); }
};

}  // namespace zv
