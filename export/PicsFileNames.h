#pragma once
#include <QHash>
#include <QString>
#include <utility>
#include <vector>

namespace zv {

// The file of each picture in an export's "pics" folder, by record number (BI_Nr), from its stored file
// (BI_DigiFilePict): the bare name (after the last "/" or "\") made safe; a format that cannot be
// written gets the JPEG name the transformation writes; pictures that would share a name (compared
// exactly) each get their record number before the extension ("IMG_0001_42.jpg"). The data file and the
// copy loop both name the pictures here.
QHash<qint32, QString> PicsFileNames(const std::vector<std::pair<qint32, QString>>& storedFiles);

}  // namespace zv
