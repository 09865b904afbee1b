/*
 * Names the web transfer's working folder and creates it with its sub-folders, readable by the
 * user only. PrivateFolder handles one level at a time, so the root has to be done before what
 * lies in it. The first failure ends the work, and its text becomes the error.
 */
#include "WebTransferFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <cerrno>

#include "SystemReason.h"

namespace zv {

namespace {

// One private folder: made when missing, else checked without following a link in its place.
bool PrivateFolder(const QString& path, QString* error) {
    const QByteArray name = QFile::encodeName(path);
    // An existing name is no failure yet; the checks below decide whether it can be used.
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST) {
        *error = QStringLiteral("%1: %2").arg(path, SystemReason(errno));
        return false;
    }
    struct stat info {};
    // lstat describes a link itself, where stat would describe its target and let a link to a
    // folder pass.
    if (::lstat(name.constData(), &info) != 0) {
        *error = QStringLiteral("%1: %2").arg(path, SystemReason(errno));
        return false;
    }
    if (S_ISLNK(info.st_mode) || !S_ISDIR(info.st_mode)) {
        *error = QStringLiteral("%1: %2").arg(path, SystemReason(ENOTDIR));
        return false;
    }
    if (info.st_uid != ::geteuid()) {
        *error = QStringLiteral("%1: %2").arg(path, SystemReason(EPERM));
        return false;
    }
    // The mask includes the setuid, setgid and sticky bits, so 0755 and 02700 are both set to
    // 0700.
    if ((info.st_mode & 07777) != 0700 && ::chmod(name.constData(), 0700) != 0) {
        *error = QStringLiteral("%1: %2").arg(path, SystemReason(errno));
        return false;
    }
    return true;
}

}  // namespace

QString WebTransferFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
           QStringLiteral("/Wendrol/Zelvoria4/webtransfer");
}

bool PrepareWebTransferFolder(const QString& root, QString* error) {
    QString reason;
    const QString parent = QFileInfo(root).absolutePath();
    // Folders above root get default rights. mkpath gives no error code, so the reason is fixed.
    if (root.isEmpty() || !QDir().mkpath(parent)) {
        reason = QStringLiteral("%1: %2").arg(parent, SystemReason(EACCES));
    } else if (PrivateFolder(root, &reason)) {
        for (const char* sub : {"pic_small", "pic_large", "sqlimport"}) {
            if (!PrivateFolder(root + QLatin1Char('/') + QLatin1String(sub), &reason)) break;
        }
    }
    if (error) *error = reason;
    // An empty reason means that no step failed.
    return reason.isEmpty();
}

}  // namespace zv
