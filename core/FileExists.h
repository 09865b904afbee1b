#pragma once
#include <QString>

namespace zv {

// True when the file exists and may be read; a folder is no file. The file is not opened.
bool FileExists(const QString& path);
bool FileExistsCopy(const QString& path);

}  // namespace zv
