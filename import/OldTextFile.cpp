/*
 * Opens a text file once its kind and size are checked, and paces the progress calls while lines
 * are read.
 */
#include "OldTextFile.h"

#include <QFileInfo>

#include "CFileSDF.h"

namespace zv::OldText {

Result Open(CFileSDF& file, const QString& path, const QString& separator) {
    const QFileInfo info(path);
    if (!info.isFile()) return kCannotOpen;
    if (info.size() > kMaxFileSize) return kTooLarge;
    if (!file.OpenRead(path)) return kCannotOpen;
    const char16_t first = separator.isEmpty() ? u'#' : separator.at(0).unicode();
    file.SetSeparator(first > 0 && first < 0x80 ? static_cast<char>(first) : '#');
    return kRead;
}

bool Step(const Progress& progress, int lines) {
    if (lines % 50 != 0 || !progress) return true;
    return progress(lines / 50 % 100);
}

}  // namespace zv::OldText
