#pragma once
#include <QString>

namespace zv::viewer {

// The imaging component's format code of a path by its extension (the text after the last "."), 0 for
// files the view does not show.
int GetImageFormatCode(const QString& path);

// What the image view needs to find a picture's file.
struct CImageSource {
    int mode = -1;             // export mode: 0 CD-ROM, 1 LAN
    int imageType = 0;         // 32790 detail picture, 32791 preview
    QString viewerFolder;      // the viewer's own folder
    QString thumbnailFolder;   // a LAN export's thumbnail folder
    QString pictureFile;       // as the picture record holds it
    int pictureNr = -1;        // BI_Nr
    bool mediumFound = false;  // the picture's medium is in the media list
    QString mediumPath;
};

// The file of a picture: a CD-ROM export's copy in "pics" beside the viewer (the file name only, so that
// no stored text leads out of that folder), a LAN export's thumbnail "<nr>.jpg" or its file below the
// medium's folder (the stored file as it is without a medium). Empty for another mode. "\" and "/" both
// separate.
QString ImagePathOf(const CImageSource& source);

// The turn-and-mirror code of a stored orientation: 2 x quarter turns + 1 when mirrored; 0 (nothing) for
// turns outside 0 to 3.
int RotateFlipCode(int rotation, int flip);

}  // namespace zv::viewer
