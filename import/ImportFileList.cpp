#include "ImportFileList.h"

#include <QDir>

#include "CGdPictureImaging.h"
#include "CImportedNames.h"

namespace zv {

QStringList ImportableFiles(const QString& folder, const CImportedNames* hidden) {
    QStringList files;
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        const int format = CGdPictureImaging::GetFormatFromFileName(name);
        if (format == 0 || format == ImageFormat::kXmp) continue;
        if (hidden && hidden->Contains(name)) continue;
        files << name;
    }
    return files;
}

}  // namespace zv
