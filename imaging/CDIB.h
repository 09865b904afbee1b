#pragma once
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <QtGlobal>
#include <array>
#include <cstdint>
#include <vector>

class QIODevice;
class QPainter;

namespace zv {

// An in-memory Windows device-independent bitmap: a 40-byte BITMAPINFOHEADER with a 256-entry colour
// table and the pixel rows, bottom row first, each padded to 4 bytes. Reads and writes BMP files, paints
// itself scaled into a rectangle, and copies blocks of 8-bit pixels.
class CDIB {
  public:
    struct InfoHeader {
        std::int32_t size = 40;
        std::int32_t width = 0;
        std::int32_t height = 0;
        std::uint16_t planes = 1;
        std::uint16_t bitCount = 8;
        std::uint32_t compression = 0;
        std::uint32_t sizeImage = 0;
        std::int32_t xPelsPerMeter = 0;
        std::int32_t yPelsPerMeter = 0;
        std::uint32_t clrUsed = 0;
        std::uint32_t clrImportant = 0;
    };
    static constexpr int kFileHeaderSize = 14;
    static constexpr int kInfoHeaderSize = 40;
    static constexpr int kCoreHeaderSize = 12;
    static constexpr int kColourEntries = 256;
    static constexpr int kPixelOffset = kFileHeaderSize + kInfoHeaderSize + 4 * kColourEntries;  // 1078
    // Edges beyond this are refused when read or created.
    static constexpr int kMaxEdge = 32768;

    // A 16 x 16 black 8-bit picture with a grey colour table.
    CDIB();

    // A new 8-bit picture: grey colour table (i, i, i), the palette's colours first (biClrUsed = their
    // number), pixels zeroed. False (object unchanged) for sizes outside 1..kMaxEdge or a palette of more
    // than 256 colours.
    bool CreateBlank(int width, int height, const QList<QRgb>& palette = {});
    // Reads a BMP from the device's position. Every size is checked against the file before anything is
    // allocated; a refused file leaves the object unchanged. Top-down files are kept bottom row first.
    bool ReadFromFile(QIODevice& file);
    // False for an empty path or a file that cannot be read (object unchanged).
    bool LoadFromPath(const QString& path);
    // Always 256 colour entries, pixels at offset 1078. False on a write error.
    bool WriteToFile(QIODevice& file) const;
    enum class SaveResult { Saved, CannotOpen, CannotWrite };
    // Writes the file whole or not at all (an old file stays when the write fails).
    SaveResult SaveToPath(const QString& path) const;

    // The whole bitmap stretched into the rectangle.
    void PaintToHdc(QPainter& painter, int x, int y, int width, int height) const;
    // As PaintToHdc; nothing without a painter.
    void PaintToDc(QPainter* painter, int x, int y, int width, int height) const;
    // The picture as a QImage (null for a bit count that cannot be shown).
    QImage ToImage() const;

    int GetWidth() const { return m_header.width; }
    int GetHeight() const { return m_header.height; }
    int GetRowBytes() const;
    int GetColorCount() const;
    int GetBitCount() const { return m_header.bitCount; }
    QRect GetBounds() const { return QRect(0, 0, GetWidth(), GetHeight()); }
    QRgb GetColour(int index) const { return m_colours[size_t(index) & 0xFF]; }
    // Pixel (x, y) counted from the top row; null outside the picture or for bit counts other than
    // 1, 4, 8, 16 and 24.
    std::uint8_t* GetPixelAddress(int x, int y);
    const std::uint8_t* GetPixelAddress(int x, int y) const;

    // 8-bit block copies into target; the parts outside either picture are left out. A transparent
    // index (0..255) is not copied; -1 copies every pixel.
    void CopyBlockTo(CDIB& target, int targetX, int targetY, int width, int height, int sourceX, int sourceY,
                     int transparent = -1) const;
    // Nearest-pixel scaling: target column i takes source column i x sourceWidth / targetWidth (rows
    // likewise); exactly twice the size in both directions is DoubleBlockTo.
    void StretchBlockTo(CDIB& target, int targetX, int targetY, int targetWidth, int targetHeight,
                        int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                        int transparent = -1) const;
    // Every source pixel becomes a 2 x 2 block.
    void DoubleBlockTo(CDIB& target, int targetX, int targetY, int sourceX, int sourceY, int width,
                       int height, int transparent = -1) const;

    static int ColorCount(const InfoHeader& header);
    static qint64 RowBytes(int bitCount, int width);

  private:
    void PutPixel8(int x, int y, std::uint8_t value, int transparent);

    InfoHeader m_header;
    std::array<QRgb, kColourEntries> m_colours{};
    std::vector<std::uint8_t> m_pixels;
};

}  // namespace zv
