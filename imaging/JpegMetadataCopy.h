#pragma once
#include <QByteArray>
#include <QSize>
#include <QString>

namespace zv {

class CMetaByteSource;

// What the pixels of a derived copy became, so that the metadata taken along says the truth about them.
struct JpegMetadataChanges {
    // The picture's orientation was applied to the pixels: the copy stands upright (orientation 1).
    bool orientationApplied = false;
    // The pixels were turned or mirrored: the source's embedded thumbnail no longer matches and is left out.
    bool pixelsTurned = false;
    // The copy's size for the Exif pixel dimensions; empty keeps them.
    QSize size;
};

// The metadata segments of a JPEG that a derived copy keeps, whole and in file order: the first APP1
// Exif segment and every APP13 Photoshop segment (IPTC). Empty when the source is no JPEG or holds none.
// The Exif segment is adjusted by changes.
QByteArray KeptMetadataSegments(const CMetaByteSource& source, const JpegMetadataChanges& changes);

// Adjusts the TIFF structure of an Exif segment in place: orientation, IFD1 link and pixel dimensions as
// changes says. Entries that are missing, malformed or too small for the value are left as they are.
void AdjustExifTiff(QByteArray& tiff, const JpegMetadataChanges& changes);

// jpeg with segments placed behind its APP0 (behind SOI without one); its own Exif APP1 and APP13
// segments give way. Empty when jpeg is not a JPEG whose segments lead to a scan.
QByteArray WithMetadataSegments(const QByteArray& jpeg, const QByteArray& segments);

// The kept segments of the file at path (read before a copy may replace it); empty when it cannot be read.
QByteArray KeptMetadataSegments(const QString& path, const JpegMetadataChanges& changes);

// Places segments into the JPEG file at path (rewritten whole). True when there was nothing to place or
// they were placed; false when the file could not be read or rewritten (it then stays as it was).
bool PutMetadataSegments(const QString& path, const QByteArray& segments);

}  // namespace zv
