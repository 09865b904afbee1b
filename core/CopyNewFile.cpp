#include "CopyNewFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QByteArray>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <vector>

#include "CDescriptor.h"

namespace zv {

namespace {

ECopyResult Fail(ECopyResult result, int* error) {
    if (error) *error = errno;
    return result;
}

// Every byte of in into out; the kernel copies where it can, a buffer where it cannot.
bool CopyContent(int in, int out, off_t size) {
    off_t left = size;
    while (left > 0) {
        const ssize_t copied = ::copy_file_range(in, nullptr, out, nullptr, static_cast<size_t>(left), 0);
        if (copied < 0) {
            if (errno == EXDEV || errno == ENOSYS || errno == EINVAL || errno == EOPNOTSUPP) break;
            return false;
        }
        if (copied == 0) break;  // the file got shorter meanwhile
        left -= copied;
    }
    if (left == 0) return true;
    // What copy_file_range could not do goes through a buffer.
    std::vector<char> buffer(static_cast<size_t>(256) * 1024);
    for (;;) {
        const ssize_t got = ::read(in, buffer.data(), buffer.size());
        if (got < 0) return false;
        if (got == 0) return true;
        for (ssize_t done = 0; done < got;) {
            const ssize_t written = ::write(out, buffer.data() + done, static_cast<size_t>(got - done));
            if (written < 0) return false;
            done += written;
        }
    }
}

}  // namespace

ECopyResult CopyNewFile(const QString& source, const QString& destination, int* failure) {
    if (failure) *failure = 0;
    const QByteArray to = QFile::encodeName(destination);
    const QByteArray folder = QFile::encodeName(QFileInfo(destination).absolutePath());
    CDescriptor in(::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC));
    struct stat status {};
    if (in.Get() < 0 || ::fstat(in.Get(), &status) != 0) return Fail(ECopyResult::kSourceUnreadable, failure);
    if (!S_ISREG(status.st_mode)) {
        errno = EISDIR;
        return Fail(ECopyResult::kSourceUnreadable, failure);
    }
    const mode_t mode = status.st_mode & 0777;
    // An unnamed file where the file system has them; else a hidden temporary name beside the target.
    QByteArray temporary;
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (fd < 0) {
        temporary = folder + "/.zvcopy-XXXXXX";
        fd = ::mkostemp(temporary.data(), O_CLOEXEC);
        if (fd < 0) return Fail(ECopyResult::kFailed, failure);
    }
    CDescriptor out(fd);
    bool done = CopyContent(in.Get(), out.Get(), status.st_size);
    // link() refuses an existing name: the copy never replaces anything.
    if (done && temporary.isEmpty()) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(out.Get());
        done = ::linkat(AT_FDCWD, self.constData(), AT_FDCWD, to.constData(), AT_SYMLINK_FOLLOW) == 0;
    } else if (done) {
        // FAT and exFAT (memory cards, sticks) know no hard links: the rename that refuses an existing name
        // works there; link() where the file system does not know that rename.
        done = ::fchmod(out.Get(), mode) == 0;
        if (done &&
            ::renameat2(AT_FDCWD, temporary.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0)
            temporary.clear();
        else if (done)
            done = errno == EINVAL && ::link(temporary.constData(), to.constData()) == 0;
    }
    int error = errno;
    if (!out.Close() && done) {
        // A late write error: the linked copy may be incomplete.
        error = errno;
        ::unlink(to.constData());
        done = false;
    }
    if (!temporary.isEmpty()) ::unlink(temporary.constData());
    if (done) return ECopyResult::kDone;
    errno = error;
    return Fail(error == EEXIST ? ECopyResult::kDestinationExists : ECopyResult::kFailed, failure);
}

bool SyncFileSystemOf(const QString& folder) {
    CDescriptor fd(::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return fd.Get() >= 0 && ::syncfs(fd.Get()) == 0;
}

}  // namespace zv
