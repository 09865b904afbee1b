#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <vector>

namespace zv::test {

// Camera-like image files made by a test: JPEGs written by Qt with an APP1 Exif block, and small DNGs
// that libraw opens. All TIFF structures are little-endian ("II").

// One directory entry: tag, TIFF type (1 BYTE, 2 ASCII, 3 SHORT, 4 LONG, 5 RATIONAL, 7 UNDEFINED,
// 9 SLONG, 10 SRATIONAL), value count and the value bytes in file order.
struct TiffEntry {
    quint16 tag = 0;
    quint16 type = 0;
    quint32 count = 0;
    QByteArray value;

    static TiffEntry Short(quint16 tag, std::vector<quint16> values);
    static TiffEntry Long(quint16 tag, std::vector<quint32> values);
    // The text with its terminating zero.
    static TiffEntry Ascii(quint16 tag, const QByteArray& text);
    static TiffEntry Rational(quint16 tag, std::vector<std::pair<quint32, quint32>> values);
    static TiffEntry SRational(quint16 tag, std::vector<std::pair<qint32, qint32>> values);
    static TiffEntry Bytes(quint16 tag, quint16 type, const QByteArray& bytes);
};

// The directories of an Exif block: IFD0 and, when they have entries, the Exif and GPS directories
// (their pointer tags 34665 and 34853 are added to IFD0). Entries are written sorted by tag.
struct ExifContent {
    std::vector<TiffEntry> ifd0;
    std::vector<TiffEntry> exif;
    std::vector<TiffEntry> gps;
};

constexpr quint16 kTagOrientation = 0x0112;

// A little-endian TIFF structure holding the directories (no image data).
QByteArray TiffStructure(const ExifContent& content);
// The APP1 payload: "Exif\0\0" and the TIFF structure.
QByteArray ExifBlock(const ExifContent& content);
// A JPEG of image written by Qt at quality, with the Exif block as APP1 right after SOI.
QByteArray CameraJpeg(const QImage& image, const ExifContent& content, int quality = 90);
// The same with only an orientation (1 to 8) in IFD0.
QByteArray CameraJpeg(const QImage& image, int orientation, int quality = 90);
// An uncompressed linear DNG of image (16 bits per channel) with the orientation tag; libraw develops it.
QByteArray CameraDng(const QImage& image, int orientation = 1);

// A picture whose four quarters differ (top left white, top right red, bottom left green, bottom right
// blue), so that any turn or mirror shows.
QImage QuarterPicture(int width, int height);

}  // namespace zv::test
