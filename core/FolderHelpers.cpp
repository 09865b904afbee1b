/*
 * Creates, classifies and inspects folders by path, and builds the message for a file that was not
 * written. The classification and the emptiness check trim the caller's own string.
 */
#include "FolderHelpers.h"

#include <QDir>
#include <QFileInfo>

#include "CStringTable.h"
#include "StringIds.h"

namespace zv {
namespace {

void RemoveTrailingSeparators(QString& path) {
    // The size test spares a lone "/", which would otherwise become an empty path; "/a//" becomes
    // "/a".
    while (path.size() > 1 && (path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))) {
        path.chop(1);
    }
}

}  // namespace

bool CreateFolderPath(const QString& path) {
    if (path.isEmpty()) return false;
    QDir().mkpath(path);
    // The folder's presence decides the result, so one that already existed counts as success.
    return QFileInfo(path).isDir();
}

int CheckFolderPath(QString& path) {
    RemoveTrailingSeparators(path);
    if (path.isEmpty()) return kFolderNoDrive;
    if (QFileInfo(path).isDir()) return kFolderExists;
    static const QString invalid = QStringLiteral("?<>\"|*");
    for (const QChar c : path) {
        if (invalid.contains(c)) return kFolderInvalid;
    }
    if (path.contains(QLatin1String("\\\\"))) return kFolderInvalid;
    if (!path.startsWith(QLatin1Char('/'))) return kFolderNoDrive;
    // Only the first level is tested here: "/data/x/y" gives "/data".
    const QString top = QLatin1Char('/') + path.mid(1).section(QLatin1Char('/'), 0, 0);
    return QFileInfo(top).isDir() ? kFolderMissing : kFolderNoDrive;
}

int FolderHasEntries(QString& folder) {
    RemoveTrailingSeparators(folder);
    const QDir dir(folder);
    if (!dir.exists()) return 0;
    return dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty()
               ? 0
               : -1;
}

QString FileNotWrittenText(const QString& path, const QString& reason) {
    return LoadString(Str::MsgFileNotWritten).arg(path, reason);
}

}  // namespace zv
