/*
 * Builds backup file names from a moment and finds one not yet taken in a folder.
 */
#include "BackupFileName.h"

#include <QFileInfo>

#include "ZvText.h"

namespace zv {

QString BackupFileName(const QDateTime& moment) {
    const QDate date = moment.date();
    const QTime time = moment.time();
    // A year such as 2007 leaves 7, padded to "07", so the fields keep their width.
    return FormatC("%02d%02d%02d_%02d%02d%02d_Zelvoria.", date.year() % 100, date.month(), date.day(),
                   time.hour(), time.minute(), time.second()) +
           QStringLiteral("bak");
}

QString FreeBackupPath(const QString& folder, const QDateTime& moment) {
    const QString name = BackupFileName(moment);
    // Cuts off ".bak", so that the counter can go before it.
    const QString stem = folder + QLatin1Char('/') + name.chopped(4);
    QString path = stem + QStringLiteral(".bak");
    for (int n = 2; QFileInfo::exists(path); ++n) path = stem + QStringLiteral("_%1.bak").arg(n);
    return path;
}

}  // namespace zv
