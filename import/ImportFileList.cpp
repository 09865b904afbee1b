/*
 * Lists the image files of a folder in two passes. A raw readdir pass collects the names whose
 * bytes are not valid UTF-8, and Qt's listing gives the names that can be used as text. Both
 * passes tell an image by its name, without opening the file.
 */
#include "ImportFileList.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

#include "CGdPictureImaging.h"
#include "CImportedNames.h"

namespace zv {

namespace {

// An image format of the imaging adapter; XMP sidecars hold no picture.
bool IsImageFileName(const QString& name) {
    const int format = CGdPictureImaging::GetFormatFromFileName(name);
    return format != 0 && format != ImageFormat::kXmp;
}

}  // namespace

QStringList UnreachableImageFiles(const QString& folder) {
    QStringList names;
    DIR* dir = ::opendir(QFile::encodeName(folder).constData());
    if (!dir) return names;
    const std::unique_ptr<DIR, int (*)(DIR*)> closing(dir, ::closedir);
    while (const dirent* entry = ::readdir(dir)) {
        // A new decoder for each entry, so that an error in one name does not mark the next one.
        QStringDecoder utf8(QStringDecoder::Utf8);
        const QString name = utf8(QByteArrayView(entry->d_name));
        if (!utf8.hasError()) continue;
        struct stat info {};
        // The raw bytes are looked up relative to the open directory, because the decoded name no
        // longer leads to the file. With flags 0 symbolic links are followed, so a link to a
        // regular file counts.
        if (::fstatat(::dirfd(dir), entry->d_name, &info, 0) != 0 || !S_ISREG(info.st_mode)) continue;
        if (!IsImageFileName(name)) continue;
        names << name;
    }
    names.sort();
    return names;
}

QStringList ImportableFiles(const QString& folder, const CImportedNames* hidden, QStringList* unreachable) {
    QStringList files;
    // The listing below cannot reach them by their decoded names and leaves them out.
    if (unreachable) *unreachable = UnreachableImageFiles(folder);
    const QStringList names = QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : names) {
        if (!IsImageFileName(name)) continue;
        if (hidden && hidden->Contains(name)) continue;
        files << name;
    }
    return files;
}

}  // namespace zv
