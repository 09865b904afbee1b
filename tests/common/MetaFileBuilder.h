#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace zv::test {

// One IFD entry as a test writes it; numbers are written in the file's byte order when the file is built.
struct TiffField {
    std::uint16_t tag = 0;
    std::uint16_t type = 0;
    std::vector<std::int64_t> numbers;  // SHORT, LONG, SLONG; RATIONAL/SRATIONAL as n, d pairs
    QByteArray bytes;                   // ASCII (with its NUL), BYTE, UNDEFINED; DOUBLE as written
};

class TiffIfd {
  public:
    TiffIfd& Ascii(std::uint16_t tag, const QByteArray& text);
    TiffIfd& Short(std::uint16_t tag, std::vector<std::int64_t> values);
    TiffIfd& Long(std::uint16_t tag, std::vector<std::int64_t> values);
    TiffIfd& Rational(std::uint16_t tag, std::vector<std::int64_t> pairs);
    TiffIfd& SRational(std::uint16_t tag, std::vector<std::int64_t> pairs);
    TiffIfd& Bytes(std::uint16_t tag, std::uint16_t type, const QByteArray& bytes);
    std::vector<TiffField> fields;
};

// A TIFF structure: IFD0 at offset 8, then the Exif, GPS and IFD1 directories when given (their pointer
// tags are added), then the blobs: IFD1's JPEG thumbnail (513/514) and IFD0's single strip (273/279).
struct TiffLayout {
    bool intel = true;
    TiffIfd ifd0;
    std::optional<TiffIfd> exif;
    std::optional<TiffIfd> gps;
    std::optional<TiffIfd> ifd1;
    QByteArray thumbnail;
    QByteArray strip;
};
QByteArray BuildTiff(const TiffLayout& layout);

// What a camera writes; the defaults are one complete camera file. An empty make or model is left out.
struct CameraMeta {
    bool intel = true;
    QByteArray make = "Acme Optical";
    QByteArray model = "Acme Z7";
    QByteArray description = "Grüße vom See";
    QByteArray copyright = "(c) Anna Muster";
    QByteArray dateTime = "2017:10:28 08:00:00";
    QByteArray dateTimeOriginal = "2017:10:27 10:19:54";
    int orientation = 1;
    std::vector<std::int64_t> exposureTime{1, 250};
    std::vector<std::int64_t> fNumber{56, 10};
    int iso = 200;
    int program = 3;
    std::vector<std::int64_t> bias{-2, 3};
    std::vector<std::int64_t> maxAperture{30, 10};
    std::vector<std::int64_t> focalLength{505, 10};
    QByteArray makerNote = QByteArray("ACME\0\x01\x02\x03 maker data", 19);
    bool gps = true;
    QByteArray latitudeRef = "N";
    std::vector<std::int64_t> latitude{48, 1, 8, 1, 3000, 100};
    QByteArray longitudeRef = "E";
    std::vector<std::int64_t> longitude{11, 1, 34, 1, 1200, 100};
    int altitudeRef = 1;
    std::vector<std::int64_t> altitude{1234, 10};
    std::vector<std::int64_t> gpsTime{10, 1, 19, 1, 54, 1};
    QByteArray gpsDate = "2017:10:27";
    bool thumbnail = true;
    // Record-2 datasets in file order; 1:90 declares UTF-8 when set.
    std::vector<std::pair<int, QByteArray>> iptc{
        {5, "Seeblick"}, {25, "Berge"},    {25, "See"},       {80, "Anna Muster"},  {90, "Zürich"},
        {95, "Zürich"},  {101, "Schweiz"}, {116, "(c) Anna"}, {120, "Abend am See"}};
    bool iptcUtf8 = true;
};

TiffIfd CameraIfd0(const CameraMeta& meta);
TiffIfd CameraExifIfd(const CameraMeta& meta);
TiffIfd CameraGpsIfd(const CameraMeta& meta);
// The TIFF structure of an Exif segment (without "Exif\0\0").
QByteArray BuildExifBlock(const CameraMeta& meta);
// An IPTC-IIM block: 1:90 when utf8, 2:0, then the datasets.
QByteArray BuildIim(const std::vector<std::pair<int, QByteArray>>& datasets, bool utf8);
// A Photoshop APP13 payload ("Photoshop 3.0\0", one 8BIM 0x0404 resource).
QByteArray BuildPhotoshopIptc(const QByteArray& iim);
// A JPEG segment: FF, marker, length, payload.
QByteArray JpegSegment(std::uint8_t marker, const QByteArray& payload);
// Real pixels encoded by Qt, with APP0; the segments are placed right behind APP0.
QByteArray JpegWithSegments(const QImage& pixels, const QByteArray& segments);
// An encoded JPEG with the segments placed right behind its APP0 (behind SOI when it has none).
QByteArray InsertSegments(const QByteArray& jpeg, const QByteArray& segments);
// What a camera puts in front of the picture: an XMP APP1, the Exif APP1, APP13 IPTC (when there are
// datasets).
QByteArray CameraSegments(const CameraMeta& meta);
// A camera JPEG: APP0, an XMP APP1, the Exif APP1, APP13 IPTC (when there are datasets).
QByteArray BuildCameraJpeg(const CameraMeta& meta, const QImage& pixels);
// An uncompressed RGB TIFF with the camera's IFD0, Exif and GPS IFDs and IPTC-NAA 33723.
QByteArray BuildCameraTiff(const CameraMeta& meta, const QImage& pixels);
// A DNG: the camera TIFF with DNGVersion 1.4.
QByteArray BuildCameraDng(const CameraMeta& meta, const QImage& pixels);
// A small picture with real content.
QImage TestPixels(int width, int height);

// Little-endian pieces for hand-made (malformed, hostile) TIFF structures.
QByteArray U16(std::uint32_t v);
QByteArray U32(std::uint32_t v);
// One 12-byte IFD entry; the field is cut or padded to four bytes.
QByteArray Entry(std::uint16_t tag, std::uint16_t type, std::uint32_t count, const QByteArray& field);
// An IFD: its entry count, the entries, the next-IFD offset.
QByteArray Ifd(const std::vector<QByteArray>& entries, std::uint32_t next = 0);
// An Intel TIFF header with IFD0 at 8.
QByteArray IntelTiffHeader();

}  // namespace zv::test
