/*
 * Clears a thumbnail folder of files whose name carries the id of a process that has ended. The
 * name pattern yields the id, a signal probe tests it, and a file is deleted only when both allow
 * it.
 */
#include "ImportThumbLeftovers.h"

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <cerrno>
#include <limits>

namespace zv {

namespace {

// Signal 0 delivers nothing and only tests whether the process exists. errno is read only after
// kill has failed, so a stale value cannot count.
bool ProcessLives(qint64 pid) {
    // EPERM: it lives, under another user.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

}  // namespace

qint64 ImportThumbProcess(const QString& fileName) {
    static const QRegularExpression kName(
        QStringLiteral("^~import-([0-9]{1,10})-[0-9]+\\.jpg(\\.tmp[0-9a-f]*)?$"));
    const QRegularExpressionMatch match = kName.match(fileName);
    if (!match.hasMatch()) return 0;
    const qint64 pid = match.captured(1).toLongLong();
    // Ten digits reach 9999999999, more than a 32-bit pid_t holds. Such a number gives 0, as a
    // cast in ProcessLives would probe some other process.
    return pid > 0 && pid <= std::numeric_limits<pid_t>::max() ? pid : 0;
}

int RemoveImportThumbLeftovers(const QString& thumbFolder) {
    if (thumbFolder.isEmpty()) return 0;
    int removed = 0;
    // System: a link of that name goes too (the link, never what it points to).
    const QStringList names =
        QDir(thumbFolder).entryList({QStringLiteral("~import-*")}, QDir::Files | QDir::System | QDir::Hidden);
    for (const QString& name : names) {
        const qint64 pid = ImportThumbProcess(name);
        // The wildcard is looser than the pattern, so names that merely start alike arrive here
        // with 0 and stay.
        if (pid == 0 || ProcessLives(pid)) continue;
        if (QFile::remove(QDir(thumbFolder).filePath(name))) ++removed;
    }
    return removed;
}

}  // namespace zv
