#include "FileExists.h"

#include <QFileInfo>

namespace zv {

bool FileExists(const QString& path) {
    // Never opened: closing a descriptor would drop the process's POSIX locks on the file, SQLite's too.
    const QFileInfo info(path);
    return info.isFile() && info.isReadable();
}

bool FileExistsCopy(const QString& path) {
    return FileExists(path);
}

}  // namespace zv
