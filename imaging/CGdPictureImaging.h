#pragma once
#include <QFont>
#include <QImage>
#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>

#include "CMetaTags.h"
#include "IMetaTagSource.h"

namespace zv {

class CLazyImage;

// Result of an imaging operation; every failure is reported (no status is dropped as success).
enum class ImagingStatus { Ok = 0, InvalidImage, DecodeFailed, WriteFailed, InvalidParameter };

// Format codes by file extension.
namespace ImageFormat {
constexpr int kNone = 0, kArw = 1, kBmp = 2, kCr2 = 3, kCrw = 4, kDng = 5, kExr = 6, kGif = 7, kIco = 9,
              kJ2k = 10, kJp2 = 11, kJpeg = 12, kNef = 13, kPmb = 14, kPng = 18, kPnm = 19, kPsd = 20,
              kRw2 = 21, kTga = 22, kTiff = 23, kXmp = 26;
}

// The imaging adapter: an image store keyed by 32-bit ids (0 = no image) with the operations that the
// transformations, thumbnails, light table, imports, exports and print use. Images are loaded lazily
// (header first, pixels on first use) and never turned by a camera orientation. One object per user and
// thread; every id obtained is released with ReleaseImage.
class CGdPictureImaging : public IMetaTagSource {
  public:
    CGdPictureImaging();
    ~CGdPictureImaging() override;
    CGdPictureImaging(const CGdPictureImaging&) = delete;
    CGdPictureImaging& operator=(const CGdPictureImaging&) = delete;

    // The image id, 0 when the file cannot be read (also psd, exr and JPEG 2000).
    int LoadFromFile(const QString& path);
    ImagingStatus ReleaseImage(int id);
    // The current size, after any turn; 0 for an unknown id.
    int GetWidth(int id) const;
    int GetHeight(int id) const;
    // The file an image was loaded from (empty for a created one).
    QString GetFilePath(int id) const;

    // Turns clockwise by code / 2 quarter turns, then mirrors left to right when the code is odd (0 to 7).
    ImagingStatus RotateFlip(int id, int rotationCode);
    // Scales to width x height; interpolation 5 (nearest neighbour) is fast, every other mode smooth.
    ImagingStatus Resize(int id, int width, int height, int interpolationMode);
    ImagingStatus Sharpen(int id);
    ImagingStatus SharpenMore(int id);
    ImagingStatus UnsharpMask(int id, int radius, double amount, int threshold);

    // Modes 1 to 6 are kept as given, any other value as 0.
    void SetTextMode(int mode);
    int GetTextMode() const { return m_textMode; }
    // Style: 0 regular, 1 bold italic, 2 italic, 3 bold, any other value regular. Size in pixels.
    static QFont TextFont(const QString& fontName, float size, int style);
    float GetTextWidth(int id, const QString& text, const QString& fontName, float size, int style) const;
    float GetTextHeight(int id, const QString& text, const QString& fontName, float size, int style) const;
    // Draws text with the top-left corner of its box at (x, y) in the ARGB colour.
    ImagingStatus DrawText(int id, const QString& text, int x, int y, float size, int style, quint32 argb,
                           const QString& fontName, bool antialias);

    // A new image filled with the ARGB colour (bitDepth is accepted for the callers' sake: always 32 bits).
    int CreateNewImage(int width, int height, int bitDepth, quint32 argb);
    // The whole source drawn scaled into the rectangle of the target.
    ImagingStatus DrawImage(int sourceId, int targetId, int x, int y, int width, int height,
                            int interpolationMode);
    // A copy of the pixels for printing; null when the image cannot be decoded.
    QImage CreateGdiPlusBitmap(int id);
    // The pixels without a copy, the image released; null when they cannot be decoded.
    QImage TakePixels(int id);

    ImagingStatus SaveAsBmp(int id, const QString& path);
    // Larger than 256 pixels: fitted into 256 x 256.
    ImagingStatus SaveAsIco(int id, const QString& path);
    // Quality is clamped to 1..100.
    ImagingStatus SaveAsJpeg(int id, const QString& path, int quality);
    ImagingStatus SaveAsPng(int id, const QString& path);
    // LZW compressed.
    ImagingStatus SaveAsTiff(int id, const QString& path);

    static int GetFormatFromFileName(const QString& path);
    static bool IsWritableFormat(int format);
    static bool IsRawFormat(int format);
    static bool IsRawFileName(const QString& path);
    // The image formats the program needs (JPEG and TIFF, read and write) are installed.
    static bool IsComponentInstalled();

    // The EXIF tags of a loaded image (IFD0, Exif and GPS directories; GPS tags by their numbers 0 to 30)
    // and its IPTC tags (512 + dataset of record 2), read from its file when first asked for. Indexes
    // run from 1 to the count; an unknown id or index gives 0 or the empty text.
    int GetExifTagCount(int id) const;
    int GetExifTagId(int id, int index) const;
    QString GetExifTagValueString(int id, int index) const;
    int GetIptcTagCount(int id) const;
    int GetIptcTagId(int id, int index) const;
    QString GetIptcTagValueString(int id, int index) const;
    const CMetaTags* GetMetaTags(int id) const override;

  private:
    CLazyImage* Find(int id) const;
    int Add(std::unique_ptr<CLazyImage> image);
    ImagingStatus Change(int id, const std::function<QImage(const QImage&)>& change);
    ImagingStatus Save(int id, const QString& path, const char* format, int quality, int compression);

    std::map<int, std::unique_ptr<CLazyImage>> m_images;
    // Tags of the images asked for so far.
    mutable std::map<int, CMetaTags> m_tags;
    int m_nextId = 1;
    int m_textMode = 0;
};

}  // namespace zv
