#pragma once
#include <QString>
#include <optional>

namespace zv {

class CMetaTags;
class CRecBild;

// The picture's image file by the one path rule; empty when it has none or its medium is gone.
QString PictureImageFile(const QString& databasePath, const CRecBild& picture);

// The EXIF orientation of an image file's tags (1 to 8); nothing when the file has none.
std::optional<int> ExifOrientation(const CMetaTags& tags);

// While the picture is not turned, the orientation that shows its camera file upright; a picture the user
// turned keeps the user's turn.
void TakeExifRotation(CRecBild& picture, std::optional<int> exifOrientation);

// What a picture takes when it gets its image file (a new picture with a file, an import): the rotation as
// above and the format code of the size as shown. width and height are the stored image's.
void TakeFileOrientation(CRecBild& picture, std::optional<int> exifOrientation, int width, int height);

// The same from the file itself, read header only; false when it cannot be read (the picture is unchanged).
bool TakeFileOrientation(CRecBild& picture, const QString& path);

}  // namespace zv
