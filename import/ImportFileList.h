#pragma once
#include <QString>
#include <QStringList>

namespace zv {

class CImportedNames;

// The files of a folder the import dialog lists: every file (no folder) whose extension names an image
// format of the imaging adapter, XMP sidecars left out (they hold no picture), sorted by name; with
// hidden, the names it holds are left out too. A folder that cannot be listed gives none. A name that is
// no valid UTF-8 cannot be reached by its text: such image files are named in unreachable when given
// (their undecodable bytes shown as U+FFFD).
// The image files of a folder whose names are no valid UTF-8, sorted.
QStringList UnreachableImageFiles(const QString& folder);
QStringList ImportableFiles(const QString& folder, const CImportedNames* hidden,
                            QStringList* unreachable = nullptr);

}  // namespace zv
