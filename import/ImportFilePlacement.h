#pragma once
#include <QString>

namespace zv {

// Brings an image file to its place for an import: nothing to do when source and target are one path, a
// copy when the target is free, and a target already there counts only when it holds the same bytes.
// False when the file is not at the target as the source is (a missing source included); copiedHere
// tells whether this call made the copy, and reason (when given) the system's reason for a failed copy.
bool PlaceImportFile(const QString& source, const QString& target, bool* copiedHere,
                     QString* reason = nullptr);

}  // namespace zv
