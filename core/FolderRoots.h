#pragma once
#include <QByteArray>
#include <QList>
#include <QString>
#include <vector>

namespace zv {

// A mounted file system as the folder picker sees it.
struct CMountPoint {
    QString rootPath;
    QByteArray fileSystemType;
    QByteArray device;
};

// A top-level entry of the folder picker's tree.
struct CFolderRoot {
    enum Kind { kFixed = 0, kRemovable = 1, kOptical = 2, kNetwork = 3, kHome = 4 };
    QString path;
    Kind kind = kFixed;
};

// The roots of the folder picker: the home folder first, then "/", then every mounted file system that
// holds the user's data (disks, removable media, optical discs, network shares; no system file
// systems), each once. Removable media (mounted below /media or /run/media) are left out while
// hideRemovable is set.
std::vector<CFolderRoot> ListFolderRoots(const QString& homePath, const QList<CMountPoint>& mounts,
                                         bool hideRemovable);
// The mounted file systems of this machine.
QList<CMountPoint> MountedFileSystems();

}  // namespace zv
