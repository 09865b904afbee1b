#pragma once
#include <QByteArray>
#include <QFile>
#include <QIODevice>
#include <QString>
#include <cstdint>
#include <memory>

#include "ViewerDataFormat.h"

namespace zv {

// The two numbers in front of the viewer data file.
struct CFileZvHeader {
    std::int16_t kind = 0;
    std::int16_t version = 0;
};

// Little-endian reading and writing of the viewer data file over a device: a file it opens itself, or a
// device the caller opened (a buffer, a whole-file writer). Every read is checked against the end of the
// data: a short read fails and consumes nothing that a caller could mistake for data. A failed write makes
// the file failed for good (WriteFailed), so a writer checks once at the end of a record or section.
class CFileZv {
  public:
    CFileZv() = default;
    // Works on a device that is already open (not owned).
    explicit CFileZv(QIODevice* device) : m_device(device) {}
    CFileZv(const CFileZv&) = delete;
    CFileZv& operator=(const CFileZv&) = delete;

    // Opens the file for reading and reads the header. False when it cannot be opened; a file too short
    // for its header opens, and then HeaderRead() is false.
    bool OpenRead(const QString& path);
    // Reads the header from the device's current position; false when the data end first.
    bool ReadHeader();
    // Writes kind and version at the device's current position.
    bool WriteHeader(std::int16_t kind, std::int16_t version);
    void Close();

    std::int16_t GetKind() const { return m_header.kind; }
    std::int16_t GetVersion() const { return m_header.version; }
    bool HeaderRead() const { return m_headerRead; }
    QIODevice* Device() const { return m_device; }

    bool ReadInt16(std::int16_t* value);
    bool ReadInt32(std::int32_t* value);
    // A text field: int16 length n, then n bytes. n < 1 is an empty text and reads nothing more; n above
    // maxBytes fails before any text byte is read. The text ends at the first zero byte and is UTF-8 when
    // valid, else code page 1252.
    bool ReadString(int maxBytes, QString* text);
    // Bytes the data still hold after the current position; the size of a file is taken once, at the
    // first read (asking the system per record costs more than the reading).
    std::int64_t Remaining();

    // The memory that what is read from the file may hold, in bytes (the viewer's ceiling unless set).
    void SetMemoryLimit(std::int64_t bytes) { m_memoryLimit = bytes; }
    // Counts bytes of memory that a read made; false (counting nothing) when they pass the limit.
    bool ChargeMemory(std::int64_t bytes);
    std::int64_t MemoryCharged() const { return m_memoryCharged; }

    void WriteInt16(std::int16_t value);
    void WriteInt32(std::int32_t value);
    // The text as UTF-8, cut at a character boundary to maxBytes: the length written never exceeds the
    // field's maximum and is never negative.
    void WriteString(const QString& text, int maxBytes);
    bool WriteFailed() const { return m_writeFailed; }
    // A step of writing outside this class failed (a seek back to a count).
    void MarkWriteFailed() { m_writeFailed = true; }

    std::int64_t GetPosition() const;
    bool Seek(std::int64_t position);
    bool SeekToEnd();

  private:
    bool ReadExactly(char* data, std::int64_t size);
    void WriteExactly(const char* data, std::int64_t size);

    std::unique_ptr<QFile> m_ownFile;
    QIODevice* m_device = nullptr;
    CFileZvHeader m_header;
    bool m_headerRead = false;
    bool m_writeFailed = false;
    std::int64_t m_readSize = -1;
    std::int64_t m_memoryLimit = kMaxViewerDataMemoryBytes;
    std::int64_t m_memoryCharged = 0;
};

// The longest prefix of text's UTF-8 form that is at most maxBytes long and ends between two characters.
QByteArray Utf8CutAtCharacter(const QString& text, int maxBytes);

}  // namespace zv
