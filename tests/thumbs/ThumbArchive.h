#pragma once
#include <QImage>
#include <QString>

namespace zv::test {

// A small archive for the thumbnail tests: an empty archive, a medium folder, a thumbnail folder, and
// helpers that add pictures and write their image files.
struct ThumbArchive {
    ThumbArchive();

    void AddMedium(int nr, const QString& path) const;
    void AddPicture(int nr, const QString& number, int medium, const QString& file, int rotate = 0,
                    int flip = 0) const;
    void AddFolderLink(int link, int folder, int picture) const;
    // A JPEG of a picture whose quarters differ, written at path.
    static void WriteJpeg(const QString& path, int width, int height, int orientation = 1);
    static QImage Read(const QString& path);

    QString database;
    QString medium;
    QString thumbs;
};

}  // namespace zv::test
