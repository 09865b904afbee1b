#pragma once
#include <QString>

namespace zv {

enum class ECopyResult { kDone, kSourceUnreadable, kDestinationExists, kFailed };

// Copies source to destination, which must not exist yet: the copy is written to an unnamed file in the
// destination's folder and linked under its name only when complete, so an existing file (or link) of that
// name is never replaced and a failed copy leaves nothing behind. The copy takes the source's permission
// bits. Not synced to disk: a run of many copies syncs once at its end (SyncFileSystemOf). On a failure
// *failure (when given) holds the system's error number (0 after a success).
ECopyResult CopyNewFile(const QString& source, const QString& destination, int* failure = nullptr);

// Flushes the file system that holds folder to disk; false when it could not.
bool SyncFileSystemOf(const QString& folder);

}  // namespace zv
