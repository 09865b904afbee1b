/*
 * Finds a picture's image file and derives its rotation, mirror and format code from the file's
 * EXIF orientation. The tag is read by ExifOrientation and turned into codes by TakeExifRotation;
 * the format follows last, because it depends on the rotation. The functions change only the
 * record object passed in, so saving it is left to the caller.
 */
#include "PictureFileOrientation.h"

#include "CGdPictureImaging.h"
#include "CMetaTags.h"
#include "COpMetaReread.h"
#include "CRecBild.h"
#include "CRecMedium.h"
#include "PictureFilePath.h"
#include "PictureRotation.h"

namespace zv {

namespace {

constexpr int kOrientationTag = 274;

}  // namespace

QString PictureImageFile(const QString& databasePath, const CRecBild& picture) {
    if (picture.BI_DigiFilePict.isEmpty()) {
        return {};
    }
    // Without a medium number the stored file name is resolved with no base path.
    if (picture.BI_DigiMedium < 1) {
        return PictureFilePath(QString(), picture.BI_DigiFilePict);
    }
    CRecMedium medium(databasePath);
    medium.Open();
    if (!medium.SeekNr(picture.BI_DigiMedium)) {
        return {};
    }
    return PictureFilePath(medium.ME_Path, picture.BI_DigiFilePict);
}

std::optional<int> ExifOrientation(const CMetaTags& tags) {
    // Tags are counted from 1, and the first orientation tag decides.
    for (int i = 1; i <= tags.GetExifTagCount(); ++i) {
        if (tags.GetExifTagId(i) != kOrientationTag) continue;
        bool ok = false;
        // Only the part before the first blank is converted, so "6 abc" gives 6; text that is no
        // number gives nothing.
        const int value = tags.GetExifTagValueString(i).section(u' ', 0, 0).toInt(&ok);
        return ok && value >= 1 && value <= 8 ? std::optional<int>(value) : std::nullopt;
    }
    return std::nullopt;
}

void TakeExifRotation(CRecBild& picture, std::optional<int> exifOrientation) {
    // A mirror alone also counts as the user's choice and blocks both codes.
    if (picture.BI_DigiRotate != 0 || picture.BI_DigiFlip != 0 || !exifOrientation) return;
    const CRotationFlip upright = RotationOfExifOrientation(*exifOrientation);
    picture.BI_DigiRotate = static_cast<qint16>(upright.rotation);
    picture.BI_DigiFlip = static_cast<qint16>(upright.flip);
}

void TakeFileOrientation(CRecBild& picture, std::optional<int> exifOrientation, int width, int height) {
    TakeExifRotation(picture, exifOrientation);
    // The rotation taken above stays even when the size is unknown; only the format is left alone.
    if (width <= 0 || height <= 0) return;
    const bool quarter = picture.BI_DigiRotate % 2 != 0;
    picture.BI_Format = COpMetaReread::PictureFormat(quarter ? height : width, quarter ? width : height);
}

bool TakeFileOrientation(CRecBild& picture, const QString& path) {
    CGdPictureImaging imaging;
    const int id = imaging.LoadFromFile(path);
    if (id == 0) return false;
    const CMetaTags* tags = imaging.GetMetaTags(id);
    TakeFileOrientation(picture, tags ? ExifOrientation(*tags) : std::nullopt, imaging.GetWidth(id),
                        imaging.GetHeight(id));
    // Released only after tags and size have been read from it.
    imaging.ReleaseImage(id);
    return true;
}

}  // namespace zv
