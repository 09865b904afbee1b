/*
 * Reads a folder's free space, works out how many volumes a block-wise copy fills, and takes apart
 * or builds paths. Unknown free space, -1, counts as no room.
 */
#include "VolumeSpace.h"

#include <QFileInfo>
#include <QStorageInfo>
#include <algorithm>

#include "CStringTable.h"
#include "StringIds.h"
#include "ZvText.h"

namespace zv {

qint64 QueryFreeSpace(const QString& folder) {
    if (!QFileInfo(folder).isDir()) return -1;
    const QStorageInfo storage(folder);
    return storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
}

bool VolumeTakesBlock(qint64 bytesOnVolume, qint64 freeBytes) {
    // One block for the write and one left over, compared strictly: an empty volume needs more
    // than two blocks free.
    return bytesOnVolume + kVolumeBlock < freeBytes - kVolumeBlock;
}

bool VolumeHasNoRoom(qint64 freeBytes) {
    return !VolumeTakesBlock(0, freeBytes);
}

qint64 VolumesNeeded(qint64 length, qint64 freeBytes) {
    // Without this exit the loop would not end, as each new volume would refuse its first block
    // too.
    if (VolumeHasNoRoom(freeBytes)) return 0;
    // The copy's own rule, block by block, so that the count shown is the count asked for.
    qint64 volumes = 1;
    qint64 onVolume = 0;
    for (qint64 remaining = length; remaining > 0;) {
        const qint64 block = std::min(kVolumeBlock, remaining);
        if (VolumeTakesBlock(onVolume, freeBytes)) {
            onVolume += block;
            remaining -= block;
        } else {
            // The block stays in remaining and is tried again on the empty volume.
            ++volumes;
            onVolume = 0;
        }
    }
    return volumes;
}

QString FileNameOfPath(const QString& path) {
    const qsizetype separator =
        std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    if (separator >= 0) return path.mid(separator + 1);
    const qsizetype colon = path.lastIndexOf(QLatin1Char(':'));
    // "C:a.txt" gives "a.txt"; a bare name without separator or colon gives an empty string.
    return colon >= 0 ? path.mid(colon + 1) : QString();
}

QString VolumeMarkerPath(const QString& folder, int volume) {
    return folder + QLatin1Char('/') + FormatC(qPrintable(LoadString(Str::VolumeMarkerFile)), volume);
}

}  // namespace zv
