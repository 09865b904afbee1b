/*
 * Walks from the target folder down to a subfolder one part at a time, holding an open descriptor
 * of the folder reached so far. Each part is looked up and, if missing, created relative to that
 * descriptor, so a path swapped for a link during the walk cannot redirect it. The first failure
 * puts a sentence into reason, which ends the walk and decides the result. AsideName stands apart
 * and only composes a file name.
 */
#include "FolderBelowTarget.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QStringList>
#include <cerrno>
#include <memory>

#include "CDescriptor.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "SystemReason.h"

namespace zv {

namespace {

// Looks at the entry itself, not at a link's destination, to choose the sentence. The caller's
// errno arrives as a value because fstatat may overwrite errno before it is used.
QString Refusal(int parent, const QByteArray& part, const QString& path, int error) {
    struct stat info {};
    if (::fstatat(parent, part.constData(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        if (S_ISLNK(info.st_mode)) return LoadString(Str::MsgFolderBelowIsLink).arg(path);
        if (!S_ISDIR(info.st_mode)) return LoadString(Str::MsgFolderBelowNotFolder).arg(path);
    }
    return LoadString(Str::MsgFolderBelowFailed).arg(path, SystemReason(error));
}

int OpenFolderAt(int parent, const QByteArray& part) {
    // O_NOFOLLOW makes the open fail on a symbolic link, and O_DIRECTORY on anything but a folder.
    return ::openat(parent, part.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

}  // namespace

QString FolderBelowTarget(const QString& target, const QString& relative, QString* error) {
    QString reason;
    QString path = target;
    while (path.size() > 1 && path.endsWith(QLatin1Char('/'))) path.chop(1);
    // No O_NOFOLLOW here, unlike for the parts below: the target itself may be a link.
    auto parent = std::make_unique<CDescriptor>(
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent->Get() < 0) reason = LoadString(Str::MsgFolderBelowFailed).arg(path, SystemReason(errno));
    // Empty parts are dropped, so "a//b/" gives "a" and "b", and an empty relative yields the
    // target itself.
    const QStringList parts = relative.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        if (!reason.isEmpty()) break;
        path += QLatin1Char('/') + part;
        // A part that climbs out would leave the target.
        if (part == QLatin1String("..") || part == QLatin1String(".")) {
            reason = LoadString(Str::MsgFolderBelowNotFolder).arg(path);
            break;
        }
        const QByteArray name = QFile::encodeName(part);
        int fd = OpenFolderAt(parent->Get(), name);
        if (fd < 0 && errno == ENOENT) {
            // Another run may make it meanwhile: that folder is as good.
            if (::mkdirat(parent->Get(), name.constData(), 0777) == 0 || errno == EEXIST)
                fd = OpenFolderAt(parent->Get(), name);
        }
        if (fd < 0) {
            reason = Refusal(parent->Get(), name, path, errno);
            break;
        }
        // The next part is resolved from this descriptor, not from the path text.
        parent = std::make_unique<CDescriptor>(fd);
    }
    if (error) *error = reason;
    return reason.isEmpty() ? path : QString();
}

// Takes the extension from the last dot: "a.tar.gz" gives ".gz", while ".profile" gives none
// because its dot comes first. The random number is padded to eight hexadecimal digits. Nothing is
// created, and no check is made that the name is free.
QString AsideName(const QString& folder, const QString& name) {
    const qsizetype point = name.lastIndexOf(QLatin1Char('.'));
    const QString extension = point > 0 ? name.mid(point) : QString();
    return QDir(folder).filePath(QStringLiteral(".zvnew-%1%2")
                                     .arg(QRandomGenerator::global()->generate(), 8, 16, QLatin1Char('0'))
                                     .arg(extension));
}

}  // namespace zv
