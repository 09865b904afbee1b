#include "CWholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <utility>

#include "SystemReason.h"

namespace zv {

namespace {
// Writes are gathered up to this size before they reach the system.
constexpr qsizetype kChunk = qsizetype{64} * 1024;
// After this many bytes the disk starts writing them while more are made: the sync at Commit then waits
// for the last part only, not for the whole of a large file.
constexpr qint64 kWriteBackBytes = qint64{4} * 1024 * 1024;

// Tries of a fresh temporary name before giving up.
constexpr int kNameTries = 16;
}  // namespace

CWholeFile::CWholeFile(QString target, Access access) : m_target(std::move(target)), m_access(access) {}

CWholeFile::~CWholeFile() {
    Discard();
}

bool CWholeFile::Open() {
    Discard();
    m_error.clear();
    const QByteArray target = QFile::encodeName(m_target);
    const mode_t mode = m_access == Access::OwnerOnly ? 0600 : 0666;
    for (int attempt = 0; attempt < kNameTries && m_fd < 0; ++attempt) {
        const QByteArray name =
            target + ".tmp" + QByteArray::number(QRandomGenerator::global()->generate(), 16);
        m_fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (m_fd >= 0)
            m_temporary = QFile::decodeName(name);
        else if (errno != EEXIST)
            return Fail(errno);
    }
    if (m_fd < 0) return Fail(EEXIST);
    // A shared file keeps the rights of the one it replaces.
    struct stat existing {};
    if (m_access == Access::Shared && ::stat(target.constData(), &existing) == 0 &&
        fchmod(m_fd, existing.st_mode & 07777) != 0)
        return Fail(errno);
    return QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
}

bool CWholeFile::Commit() {
    if (m_fd < 0) {
        if (m_error.isEmpty()) m_error = SystemReason(EBADF);
        return false;
    }
    if (!m_error.isEmpty() || !Drain()) {
        Discard();
        return false;
    }
    if (fsync(m_fd) != 0) return Fail(errno);
    // Closed here so that a failing close still removes the temporary file (Discard sees no handle).
    if (::close(std::exchange(m_fd, -1)) != 0) return Fail(errno);
    if (std::rename(QFile::encodeName(m_temporary).constData(), QFile::encodeName(m_target).constData()) != 0)
        return Fail(errno);
    m_temporary.clear();
    QIODevice::close();
    // The rename itself reaches the disk with its folder.
    const int folder = ::open(QFile::encodeName(QFileInfo(m_target).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        fsync(folder);
        ::close(folder);
    }
    return true;
}

void CWholeFile::Cancel() {
    Discard();
}

bool CWholeFile::Write(const QString& target, const QByteArray& content, Access access, QString* error) {
    CWholeFile file(target, access);
    const bool written = file.Open() && file.write(content) == content.size() && file.Commit();
    if (!written && error) *error = file.ErrorString();
    return written;
}

bool CWholeFile::seek(qint64 pos) {
    if (m_fd < 0 || !m_error.isEmpty() || !Drain()) return false;
    if (::lseek(m_fd, off_t(pos), SEEK_SET) < 0) {
        m_error = SystemReason(errno);
        setErrorString(m_error);
        return false;
    }
    return QIODevice::seek(pos);
}

qint64 CWholeFile::size() const {
    struct stat info {};
    if (m_fd < 0 || fstat(m_fd, &info) != 0) return 0;
    const off_t end = ::lseek(m_fd, 0, SEEK_CUR) + off_t(m_pending.size());
    return std::max<qint64>(info.st_size, end);
}

qint64 CWholeFile::readData(char*, qint64) {
    return -1;
}

qint64 CWholeFile::writeData(const char* data, qint64 size) {
    if (m_fd < 0 || !m_error.isEmpty()) return -1;
    // A large block goes to the system as it is, without a copy.
    if (m_pending.isEmpty() && size >= kChunk) return WriteOut(data, size) ? size : -1;
    m_pending.append(data, size);
    if (m_pending.size() >= kChunk && !Drain()) return -1;
    return size;
}

bool CWholeFile::Fail(int error) {
    if (m_error.isEmpty()) m_error = SystemReason(error);
    setErrorString(m_error);
    Discard();
    return false;
}

bool CWholeFile::Drain() {
    const bool written = WriteOut(m_pending.constData(), m_pending.size());
    m_pending.clear();
    return written;
}

bool CWholeFile::WriteOut(const char* data, qint64 size) {
    qint64 left = size;
    while (left > 0) {
        const ssize_t written = ::write(m_fd, data, size_t(left));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            // A write of nothing is a full disk too.
            const int error = written < 0 ? errno : ENOSPC;
            if (m_error.isEmpty()) m_error = SystemReason(error);
            setErrorString(m_error);
            return false;
        }
        data += written;
        left -= written;
    }
    m_unstarted += size;
    if (m_unstarted >= kWriteBackBytes) {
        // Only a start: the fsync at Commit still reports every failure.
        sync_file_range(m_fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        m_unstarted = 0;
    }
    return true;
}

void CWholeFile::Discard() {
    m_pending.clear();
    m_unstarted = 0;
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temporary.isEmpty()) {
        ::unlink(QFile::encodeName(m_temporary).constData());
        m_temporary.clear();
    }
    if (isOpen()) QIODevice::close();
}

}  // namespace zv
