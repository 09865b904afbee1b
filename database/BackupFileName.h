#pragma once
#include <QDateTime>
#include <QString>

namespace zv {

// "yymmdd_hhmmss_Zelvoria.bak" for the given moment.
QString BackupFileName(const QDateTime& moment);
// folder joined with BackupFileName; when that file exists already (two backups in one second),
// "_2", "_3", ... goes before ".bak" until the name is free.
QString FreeBackupPath(const QString& folder, const QDateTime& moment);

}  // namespace zv
