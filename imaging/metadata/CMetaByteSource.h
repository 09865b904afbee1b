#pragma once
#include <QByteArray>
#include <QString>
#include <cstddef>
#include <cstdint>

namespace zv {

// Random access to the bytes of a file or a buffer. Every read is checked against the size: a read that
// would reach past the end reads nothing and answers false, so no caller can run past its input.
class CMetaByteSource {
  public:
    virtual ~CMetaByteSource() = default;
    virtual std::uint64_t Size() const = 0;
    // Reads exactly length bytes at offset into target; false (target untouched) when they are not there.
    virtual bool Read(std::uint64_t offset, void* target, std::size_t length) const = 0;

    // The bytes at [offset, offset + length), cut at the end of the source; empty when offset is past it.
    QByteArray ReadUpTo(std::uint64_t offset, std::size_t length) const;
    bool Contains(std::uint64_t offset, std::uint64_t length) const {
        return offset <= Size() && length <= Size() - offset;
    }
};

// A source over bytes held in memory; the bytes must outlive the source.
class CMemorySource : public CMetaByteSource {
  public:
    CMemorySource(const void* data, std::size_t size)
        : m_data(static_cast<const char*>(data)), m_size(size) {}
    explicit CMemorySource(const QByteArray& bytes) : CMemorySource(bytes.constData(), bytes.size()) {}
    std::uint64_t Size() const override { return m_size; }
    bool Read(std::uint64_t offset, void* target, std::size_t length) const override;

  private:
    const char* m_data;
    std::size_t m_size;
};

// A source over a file opened read-only; reads only the bytes asked for.
class CFileSource : public CMetaByteSource {
  public:
    explicit CFileSource(const QString& path);
    ~CFileSource() override;
    CFileSource(const CFileSource&) = delete;
    CFileSource& operator=(const CFileSource&) = delete;

    bool IsOpen() const { return m_fd >= 0; }
    std::uint64_t Size() const override { return m_size; }
    bool Read(std::uint64_t offset, void* target, std::size_t length) const override;

  private:
    int m_fd = -1;
    std::uint64_t m_size = 0;
};

}  // namespace zv
