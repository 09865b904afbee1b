/*
 * Works out which file shows a picture, which format code its extension has and how it is turned.
 * The export mode decides the place: a CD-ROM export uses the viewer's own folder, a LAN export
 * the thumbnail folder or the medium's path. Paths are only put together here; whether the file
 * exists is not checked.
 */
#include "ImagePaths.h"

#include <QDir>
#include <QHash>

#include "PictureFilePath.h"
#include "PictureRotation.h"

namespace zv::viewer {

namespace {

const QHash<QString, int>& FormatCodes() {
    // Built once, at the first call. Keys must be lower case because the lookup lowers the
    // extension; "pdf" is listed with 0, the same answer as an unknown extension.
    static const QHash<QString, int> codes = {
        {QStringLiteral("arw"), 1},  {QStringLiteral("bmp"), 2},   {QStringLiteral("cr2"), 3},
        {QStringLiteral("crw"), 4},  {QStringLiteral("dng"), 5},   {QStringLiteral("exr"), 6},
        {QStringLiteral("gif"), 7},  {QStringLiteral("ico"), 9},   {QStringLiteral("j2k"), 10},
        {QStringLiteral("jp2"), 11}, {QStringLiteral("jpg"), 12},  {QStringLiteral("jpeg"), 12},
        {QStringLiteral("nef"), 13}, {QStringLiteral("pmb"), 14},  {QStringLiteral("pbm"), 14},
        {QStringLiteral("pdf"), 0},  {QStringLiteral("png"), 18},  {QStringLiteral("pnm"), 19},
        {QStringLiteral("psd"), 20}, {QStringLiteral("rw2"), 21},  {QStringLiteral("tga"), 22},
        {QStringLiteral("tif"), 23}, {QStringLiteral("tiff"), 23}, {QStringLiteral("xmp"), 26},
    };
    return codes;
}

// The last part of a stored path, whichever separator it uses.
QString LastPart(const QString& path) {
    // Both separators are searched because Qt treats "\" as an ordinary character outside Windows.
    // Without a separator the cut is -1 and the whole text is returned.
    const qsizetype cut = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

constexpr int kPreviewPicture = 32791;

}  // namespace

int GetImageFormatCode(const QString& path) {
    // The last dot of the whole path counts, even one in a folder name: "a.b/c" looks up "b/c" and
    // gives 0.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot < 0) return 0;
    return FormatCodes().value(path.mid(dot + 1).toLower(), 0);
}

QString ImagePathOf(const CImageSource& source) {
    switch (source.mode) {
        case 0: {
            const QString name = LastPart(source.pictureFile);
            // A stored path that ends in a separator leaves no name, and "." or ".." would name a
            // folder instead of a picture.
            if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")) return {};
            return QDir(source.viewerFolder).filePath(QStringLiteral("pics/") + name);
        }
        case 1:
            // Only the preview type takes the thumbnail; every other type falls through to the
            // picture file.
            if (source.imageType == kPreviewPicture)
                return ThumbnailFilePath(source.thumbnailFolder, source.pictureNr);
            return PictureFilePath(source.mediumFound ? source.mediumPath : QString(), source.pictureFile);
        default:
            return {};
    }
}

int RotateFlipCode(int rotation, int flip) {
    // Turns out of range drop the mirroring as well.
    if (rotation < 0 || rotation > 3) return 0;
    // Any flip but 0 counts as one mirroring, so rotation 3 with flip 5 gives 2 x 3 + 1 = 7.
    return RotationCode({rotation, flip != 0 ? 1 : 0});
}

}  // namespace zv::viewer
