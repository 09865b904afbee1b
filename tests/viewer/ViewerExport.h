#pragma once
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <vector>

namespace zv::viewer::fixture {

// A viewer data file as a test writes it: the sections in file order, written with the records' own
// writers, so that a test can also cut or damage the bytes.
struct ViewerExport {
    struct Picture {
        std::int32_t nr = 0;
        QString number;
        QString file;
        QString place;
        QString title;
        std::int32_t date = -1;
        std::int32_t time = -1;
        std::int16_t medium = -1;
        std::int16_t rotation = 0;
        std::int16_t flip = 0;
        std::int32_t width = 640;
        std::int32_t height = 480;
        QString description;
        QString dateNote;
    };
    // A picture with number, file, place and title; the other fields as a new record has them.
    static Picture Pic(std::int32_t nr, const QString& number, const QString& file, const QString& place = {},
                       const QString& title = {}) {
        Picture picture;
        picture.nr = nr;
        picture.number = number;
        picture.file = file;
        picture.place = place;
        picture.title = title;
        return picture;
    }
    struct Node {
        std::int32_t nr = 0;
        std::int32_t keyword = -1;
        std::int16_t level = 1;
        std::int32_t sortId = 0;
        QString name;
    };
    struct Medium {
        std::int16_t nr = 0;
        QString path;
    };

    std::int16_t kind = 1;
    std::int16_t version = 3;
    std::int16_t mode = 0;
    QString thumbFolder;
    QString infoText;
    std::vector<Picture> pictures;
    std::vector<std::pair<std::int32_t, QString>> keywords;
    std::vector<std::pair<std::int32_t, std::int32_t>> links;  // picture, keyword
    std::vector<std::pair<std::int32_t, QString>> aliases;
    std::vector<std::pair<std::int32_t, std::int32_t>> aliasLinks;  // keyword, alias
    std::vector<Node> nodes;
    std::vector<Medium> media;

    QByteArray Bytes() const;
    // The offset where the picture-keyword links section (5) starts.
    qint64 LinksSectionOffset() const;
    // Writes "bildcd.dat" into folder.
    void WriteTo(const QString& folder, const QByteArray& bytes) const;
    void WriteTo(const QString& folder) const { WriteTo(folder, Bytes()); }
};

// A small JPEG of the given colour at path (folders are made).
void WriteJpeg(const QString& path, int width, int height, unsigned rgb);

}  // namespace zv::viewer::fixture
