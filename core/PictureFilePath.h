#pragma once
#include <QString>

namespace zv {

// The one rule that finds a picture's image file: the medium's folder joined with the stored file when the
// picture has a medium (a medium path is given), else the stored file itself. Stored paths may hold "\"
// from Windows data; the result uses "/".
QString PictureFilePath(const QString& mediumPath, const QString& storedFile);

// The thumbnail file of a picture: "<number>.jpg" in the thumbnail folder. Every reader and writer of
// thumbnails forms the name here.
QString ThumbnailFilePath(const QString& thumbnailFolder, int pictureNr);

// The text to store for a chosen file: the part below the medium's folder when the file lies below it
// (compared exactly, letter case kept); the full path otherwise, and then belowMedium is false.
QString StoredPictureFile(const QString& chosenFile, const QString& mediumPath, bool* belowMedium);

// True when a stored file, taken relative to a medium's folder, names something inside that folder: no
// ".." leads out of it ("\\" counts as a separator, leading separators are dropped as PictureFilePath does).
bool StaysInsideMediumFolder(const QString& storedFile);

}  // namespace zv
