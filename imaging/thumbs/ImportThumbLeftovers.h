#pragma once
#include <QString>
#include <QtGlobal>

namespace zv {

// The picture import makes each thumbnail ahead under "~import-<process id>-<n>.jpg" in the thumbnail
// folder (written through a temporary "….jpg.tmp…" beside it) and renames it once the picture has its
// number. A run that was killed leaves them: this removes those of every process that no longer lives, and
// keeps those of a living one (a run going on). Returns how many files were removed.
int RemoveImportThumbLeftovers(const QString& thumbFolder);

// The process id that a leftover's name holds, or 0 when the name is not one of them.
qint64 ImportThumbProcess(const QString& fileName);

}  // namespace zv
