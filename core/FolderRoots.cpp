/*
 * Builds the folder picker's root list in two steps: one function reads the mounted file systems
 * from Qt, the other filters and sorts them into kinds. The second works only on its arguments, so
 * it can run on a made-up mount list.
 */
#include "FolderRoots.h"

#include <QStorageInfo>

namespace zv {
namespace {

bool IsNetwork(const QByteArray& type) {
    static const QList<QByteArray> kinds = {"nfs",   "nfs4",  "cifs",       "smb3",
                                            "smbfs", "sshfs", "fuse.sshfs", "9p"};
    return kinds.contains(type);
}

bool IsOptical(const QByteArray& type) {
    return type == "iso9660" || type == "udf";
}

bool IsRemovablePath(const QString& path) {
    return path.startsWith(QLatin1String("/media/")) || path.startsWith(QLatin1String("/run/media/"));
}

}  // namespace

std::vector<CFolderRoot> ListFolderRoots(const QString& homePath, const QList<CMountPoint>& mounts,
                                         bool hideRemovable) {
    std::vector<CFolderRoot> roots;
    auto add = [&roots](const QString& path, CFolderRoot::Kind kind) {
        // The first entry for a path wins: a home folder that is itself a mount stays kHome, and
        // the mount of "/" adds no second root.
        for (const CFolderRoot& r : roots) {
            if (r.path == path) return;
        }
        roots.push_back({path, kind});
    };
    if (!homePath.isEmpty()) add(homePath, CFolderRoot::kHome);
    add(QStringLiteral("/"), CFolderRoot::kFixed);
    for (const CMountPoint& m : mounts) {
        CFolderRoot::Kind kind;
        // Network types are tested before the device because a share's device, such as
        // "server:/export", does not start with "/dev/" and would be skipped below.
        if (IsNetwork(m.fileSystemType)) {
            kind = CFolderRoot::kNetwork;
        } else if (!m.device.startsWith("/dev/")) {
            continue;  // proc, sysfs, tmpfs, overlays and the like
        } else if (IsOptical(m.fileSystemType)) {
            kind = CFolderRoot::kOptical;
        } else if (IsRemovablePath(m.rootPath)) {
            kind = CFolderRoot::kRemovable;
        } else {
            kind = CFolderRoot::kFixed;
        }
        const bool system = m.fileSystemType == "squashfs" || m.rootPath == QLatin1String("/boot") ||
                            m.rootPath.startsWith(QLatin1String("/boot/"));
        if (system) continue;
        if (kind == CFolderRoot::kRemovable && hideRemovable) continue;
        add(m.rootPath, kind);
    }
    return roots;
}

QList<CMountPoint> MountedFileSystems() {
    QList<CMountPoint> mounts;
    for (const QStorageInfo& info : QStorageInfo::mountedVolumes()) {
        if (!info.isValid()) continue;
        mounts.append({info.rootPath(), info.fileSystemType(), info.device()});
    }
    return mounts;
}

}  // namespace zv
