#pragma once
#include <QString>
#include <functional>

class QTemporaryFile;

namespace zv {

// The volume backup copies the backup file in blocks of this size.
inline constexpr qint64 kVolumeBlock = 10240;

// Free bytes on the volume that holds folder, or -1 when the folder is not there (no volume inserted).
using FreeSpaceQuery = std::function<qint64(const QString& folder)>;
qint64 QueryFreeSpace(const QString& folder);

// A volume takes another block while the bytes on it plus a whole block stay below its free bytes less
// one block (a shorter last block counts as a whole one).
bool VolumeTakesBlock(qint64 bytesOnVolume, qint64 freeBytes);
// True when a volume with that much free space takes no block at all.
bool VolumeHasNoRoom(qint64 freeBytes);
// Volumes of freeBytes each that a file of length bytes needs under that rule (at least 1).
qint64 VolumesNeeded(qint64 length, qint64 freeBytes);
// The file name part of a path (after the last "/" or "\\", else after the last ":").
QString FileNameOfPath(const QString& path);
// "DISKID<n>.TXT" in folder.
QString VolumeMarkerPath(const QString& folder, int volume);
// The name pattern of a QTemporaryFile beside path ("<path>.XXXXXX.bak.tmp"): created exclusively and
// owner-only, removed when it goes unless moved into place; one left by a killed run matches the stale
// temporaries that the next backup into that folder removes.
QString TemporaryBeside(const QString& path);
// Writes what is pending and moves the whole temporary file onto path in one step, replacing what stood
// there; the system's error text, empty on success.
QString MoveIntoPlace(QTemporaryFile& file, const QString& path);

}  // namespace zv
