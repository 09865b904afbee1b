#pragma once
#include <QString>
#include <QStringList>

namespace zv {

class CImportedNames;

// The files of a folder the import dialog lists: every file (no folder) whose extension names an image
// format of the imaging adapter, XMP sidecars left out (they hold no picture), sorted by name; with
// hidden, the names it holds are left out too. A folder that cannot be listed gives none.
QStringList ImportableFiles(const QString& folder, const CImportedNames* hidden);

}  // namespace zv
