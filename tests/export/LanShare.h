#pragma once
#include <QString>
#include <QStringList>

namespace zv::test {

// What MakeLanShare made below its work folder.
struct LanShare {
    QString share;   // the data folder: "bildcd.dat" and the viewer's files
    QString mount;   // the archive's medium folder as another machine mounts it, with the same files
    QString thumbs;  // the archive's thumbnails, "<BI_Nr>.jpg"
    int result = -1;
    QStringList problems;
};

// An archive of three pictures (numbers with record numbers 7, 8, 9; place and title
// "Hafen"/"Boote", "Berg"/"Gipfel", "See"/"Ufer"): two on a medium, one of them stored with "\", one by
// its full path below the medium's folder; their files are 40 x 30, 30 x 20 and 20 x 10 pixels, the
// thumbnails 8 x 6. It is exported over the LAN into "share" with one pair that maps the archive's folder
// to "mount", which holds the same files; the archive's folder is removed afterwards, so a picture the
// viewer shows can only come from "mount". viewerFolder: the viewer's bundle copied into the share.
LanShare MakeLanShare(const QString& work, const QString& viewerFolder);

}  // namespace zv::test
