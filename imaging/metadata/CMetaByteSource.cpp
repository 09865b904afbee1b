/*
 * Gives bounds-checked access to bytes in memory or in a regular file through one interface. Each
 * Read tests its range with Contains before it copies, and ReadUpTo trims a request to what is
 * left and then goes through the virtual Read. The file size is taken once at opening, and later
 * checks rest on that value.
 */
#include "CMetaByteSource.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace zv {

QByteArray CMetaByteSource::ReadUpTo(std::uint64_t offset, std::size_t length) const {
    if (offset >= Size()) {
        return {};
    }
    // The guard above keeps this subtraction from wrapping: size 100, offset 90 and length 20 give
    // 10 bytes.
    const std::uint64_t available = Size() - offset;
    const std::size_t count = static_cast<std::size_t>(std::min<std::uint64_t>(available, length));
    QByteArray bytes(static_cast<qsizetype>(count), Qt::Uninitialized);
    if (!Read(offset, bytes.data(), count)) {
        return {};
    }
    return bytes;
}

bool CMemorySource::Read(std::uint64_t offset, void* target, std::size_t length) const {
    if (!Contains(offset, length)) {
        return false;
    }
    if (length > 0) {
        std::memcpy(target, m_data + offset, length);
    }
    return true;
}

CFileSource::CFileSource(const QString& path) {
    const QByteArray name = path.toLocal8Bit();
    m_fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    struct stat info {};
    if (m_fd >= 0 && (::fstat(m_fd, &info) != 0 || !S_ISREG(info.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (m_fd >= 0) {
        m_size = static_cast<std::uint64_t>(info.st_size);
    }
}

CFileSource::~CFileSource() {
    if (m_fd >= 0) {
        ::close(m_fd);
    }
}

bool CFileSource::Read(std::uint64_t offset, void* target, std::size_t length) const {
    if (m_fd < 0 || !Contains(offset, length)) {
        return false;
    }
    auto* out = static_cast<char*>(target);
    std::size_t done = 0;
    while (done < length) {
        // pread takes its own offset and leaves the descriptor's position alone; it may return
        // fewer bytes than asked, hence the loop.
        const ssize_t got = ::pread(m_fd, out + done, length - done, static_cast<off_t>(offset + done));
        if (got <= 0) {
            return false;  // the file shrank or failed under us
        }
        done += static_cast<std::size_t>(got);
    }
    return true;
}

}  // namespace zv
