/*
 * Keeps a bitmap as three parts that must agree: the header, a 256-entry colour table and the
 * padded pixel rows. Reading checks a file into local copies and replaces the three members
 * together at the end; writing puts them out again in a fixed layout. RowBytes is the one source
 * of the row length for reading, writing, conversion and addressing. Painting goes through
 * ToImage, which turns the rows into a 32-bit picture. The block copies work pixel by pixel
 * through GetPixelAddress and PutPixel8, whose bounds checks do the clipping.
 */
#include "CDIB.h"

#include <QFile>
#include <QPainter>
#include <QtEndian>
#include <algorithm>

#include "CWholeFile.h"

namespace zv {
namespace {

constexpr std::uint16_t kBitmapType = 0x4D42;  // "BM"
// The edge limit alone would let a 32-bit picture of 32768 x 32768 reach 4 GiB. An 8-bit one of
// that size is exactly 1 GiB and still passes.
constexpr qint64 kMaxPixelBytes = qint64(1) << 30;

// BMP numbers are little-endian, so this gives the same value on a host of either byte order, and
// the bytes need not be aligned.
template <typename T>
T Read(const char* bytes) {
    return qFromLittleEndian<T>(bytes);
}

// The type T decides how many bytes are written, so a caller passing a header field relies on that
// field's declared width.
template <typename T>
void Append(QByteArray& out, T value) {
    char bytes[sizeof(T)];
    qToLittleEndian(value, bytes);
    out.append(bytes, sizeof(T));
}

// Needs 40 readable bytes. Fields are taken at their file offsets, so the memory layout of
// InfoHeader does not matter here.
CDIB::InfoHeader InfoFromBytes(const char* bytes) {
    CDIB::InfoHeader h;
    h.size = Read<std::int32_t>(bytes);
    h.width = Read<std::int32_t>(bytes + 4);
    h.height = Read<std::int32_t>(bytes + 8);
    h.planes = Read<std::uint16_t>(bytes + 12);
    h.bitCount = Read<std::uint16_t>(bytes + 14);
    h.compression = Read<std::uint32_t>(bytes + 16);
    h.sizeImage = Read<std::uint32_t>(bytes + 20);
    h.xPelsPerMeter = Read<std::int32_t>(bytes + 24);
    h.yPelsPerMeter = Read<std::int32_t>(bytes + 28);
    h.clrUsed = Read<std::uint32_t>(bytes + 32);
    h.clrImportant = Read<std::uint32_t>(bytes + 36);
    return h;
}

// An OS/2 BITMAPCOREHEADER as an info header (the other fields 0).
CDIB::InfoHeader InfoFromCore(const char* bytes) {
    // The size field keeps its default of 40, not the 12 of the file. ColorCount therefore treats
    // the result as an ordinary header with clrUsed 0, and WriteToFile writes it as a 40-byte
    // header.
    CDIB::InfoHeader h;
    h.width = Read<std::uint16_t>(bytes + 4);
    // Read as signed, unlike the width, so a negative height marks a top-down picture here too.
    h.height = Read<std::int16_t>(bytes + 6);
    h.planes = Read<std::uint16_t>(bytes + 8);
    h.bitCount = Read<std::uint16_t>(bytes + 10);
    return h;
}

// A short read counts as failure, just like the -1 of a device error.
bool ReadExactly(QIODevice& file, char* into, qint64 count) {
    return file.read(into, count) == count;
}

bool IsKnownBitCount(int bitCount) {
    return bitCount == 1 || bitCount == 4 || bitCount == 8 || bitCount == 16 || bitCount == 24 ||
           bitCount == 32;
}

}  // namespace

// CreateBlank accepts this size, so a new object starts with header, colours and pixels that
// match.
CDIB::CDIB() {
    CreateBlank(16, 16);
}

// Rounds the bits of a row up to whole 32-bit words. Five pixels of 24 bits are 120 bits: (120 +
// 31) / 32 = 4 words, 16 bytes, of which the last is padding. The product is formed in 64 bits, so
// a large width cannot overflow it.
qint64 CDIB::RowBytes(int bitCount, int width) {
    return (qint64(bitCount) * width + 31) / 32 * 4;
}

// Number of table entries that belong to the header, from 0 to 256. Bit counts above 8 have no
// table unless clrUsed names one.
int CDIB::ColorCount(const InfoHeader& header) {
    int count = header.bitCount == 1 ? 2 : header.bitCount == 4 ? 16 : header.bitCount == 8 ? 256 : 0;
    // A nonzero clrUsed replaces the count from the bit depth. It is cut to 256 while still
    // unsigned, since a huge value would turn negative as an int.
    if (header.size != kCoreHeaderSize && header.clrUsed != 0)
        count = int(std::min<std::uint32_t>(header.clrUsed, kColourEntries));
    // Shallow pixels cannot index further: a 4-bit header with clrUsed 200 gives 16.
    if (header.bitCount == 1) count = std::min(count, 2);
    if (header.bitCount == 4) count = std::min(count, 16);
    return std::min(count, kColourEntries);
}

// Fits an int: the widest accepted row, 32768 pixels of 32 bits, takes 131072 bytes.
int CDIB::GetRowBytes() const {
    return int(RowBytes(m_header.bitCount, m_header.width));
}

int CDIB::GetColorCount() const {
    return ColorCount(m_header);
}

bool CDIB::CreateBlank(int width, int height, const QList<QRgb>& palette) {
    if (width < 1 || height < 1 || width > kMaxEdge || height > kMaxEdge || palette.size() > kColourEntries)
        return false;
    InfoHeader header;
    header.width = width;
    header.height = height;
    // Without a palette this stays 0, which ColorCount reads as the full 256 for 8-bit pixels.
    header.clrUsed = std::uint32_t(palette.size());
    for (int i = 0; i < kColourEntries; ++i)
        m_colours[size_t(i)] = i < palette.size() ? palette[i] : qRgb(i, i, i);
    m_header = header;
    // Index 0 everywhere, so the new picture shows the first palette colour, or black without a
    // palette.
    m_pixels.assign(size_t(RowBytes(8, width) * height), 0);
    return true;
}

// Fills local header, colours and pixels and assigns the members only after the last check, which
// is what keeps the object unchanged on failure. Offsets count from the device's current position,
// so a bitmap may start in the middle of a file; the device must be able to seek.
bool CDIB::ReadFromFile(QIODevice& file) {
    const qint64 start = file.pos();
    const qint64 available = file.size() - start;
    char fileHeader[kFileHeaderSize];
    if (!ReadExactly(file, fileHeader, kFileHeaderSize) || Read<std::uint16_t>(fileHeader) != kBitmapType)
        return false;
    const std::uint32_t fileSize = Read<std::uint32_t>(fileHeader + 2);
    const std::uint32_t offBits = Read<std::uint32_t>(fileHeader + 10);

    char infoBytes[kInfoHeaderSize] = {};
    // The header's length is not known yet, so up to 40 bytes are read. Fewer are accepted: a 1 x
    // 1 24-bit core file has only 16 bytes after its file header. Four are needed to read the size
    // field.
    const qint64 got = file.read(infoBytes, kInfoHeaderSize);
    if (got < 4) return false;
    InfoHeader header;
    const std::int32_t headerSize = Read<std::int32_t>(infoBytes);
    bool core = false;
    // Only the 40-byte and 12-byte headers are taken; a longer variant is refused.
    if (headerSize == kInfoHeaderSize && got == kInfoHeaderSize) {
        header = InfoFromBytes(infoBytes);
    } else if (headerSize == kCoreHeaderSize && got >= kCoreHeaderSize) {
        header = InfoFromCore(infoBytes);
        core = true;
        // The read above may have run into the colour table, which starts 26 bytes in for a core
        // header.
        if (!file.seek(start + kFileHeaderSize + kCoreHeaderSize)) return false;
    } else {
        return false;
    }
    // A core header carries no colour count: the bit count gives it.
    const int colourCount = ColorCount(header);

    // Sizes against the file, before anything is allocated.
    const bool topDown = header.height < 0;
    // Widened before the sign change, because the negative of the smallest 32-bit number does not
    // fit in 32 bits.
    const qint64 height = topDown ? -qint64(header.height) : header.height;
    if (header.width < 1 || header.width > kMaxEdge || height < 1 || height > kMaxEdge) return false;
    if (!IsKnownBitCount(header.bitCount) || header.compression != 0) return false;
    const qint64 rowBytes = RowBytes(header.bitCount, header.width);
    const qint64 pixelBytes = rowBytes * height;
    if (pixelBytes > kMaxPixelBytes) return false;
    // The pixels must fit both the size stated in the file header and the bytes really present. A
    // 16 x 16 8-bit file with offset 1078 needs 1078 + 256 = 1334 bytes. Testing fileSize against
    // offBits first keeps the difference from going negative, and extra bytes after the pixels are
    // allowed.
    if (offBits >= available || fileSize < offBits || qint64(fileSize) - offBits < pixelBytes ||
        qint64(offBits) + pixelBytes > available)
        return false;

    std::array<QRgb, kColourEntries> colours;
    // Entries beyond the file's table stay black, so a pixel with such an index still finds a
    // colour.
    colours.fill(qRgb(0, 0, 0));
    // Core tables hold blue, green, red; the others add a fourth byte, which is ignored.
    const int entryBytes = core ? 3 : 4;
    QByteArray table(qsizetype(colourCount) * entryBytes, '\0');
    if (!ReadExactly(file, table.data(), table.size())) return false;
    for (int i = 0; i < colourCount; ++i) {
        const uchar* entry = reinterpret_cast<const uchar*>(table.constData()) + ptrdiff_t(i) * entryBytes;
        colours[size_t(i)] = qRgb(entry[2], entry[1], entry[0]);
    }

    std::vector<std::uint8_t> pixels(static_cast<size_t>(pixelBytes));
    // The header's offset locates the pixels, so bytes between the table and the pixels are
    // skipped.
    if (!file.seek(start + offBits) ||
        !ReadExactly(file, reinterpret_cast<char*>(pixels.data()), qint64(pixels.size())))
        return false;
    if (topDown) {
        // Kept bottom row first like every other DIB.
        for (qint64 top = 0, bottom = height - 1; top < bottom; ++top, --bottom)
            std::swap_ranges(pixels.begin() + top * rowBytes, pixels.begin() + (top + 1) * rowBytes,
                             pixels.begin() + bottom * rowBytes);
        // The other methods use the height as a plain row count, so the minus sign must go once
        // the rows are turned over.
        header.height = std::int32_t(height);
    }
    m_header = header;
    m_colours = colours;
    m_pixels = std::move(pixels);
    return true;
}

bool CDIB::LoadFromPath(const QString& path) {
    if (path.isEmpty()) return false;
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && ReadFromFile(file);
}

// Puts the file header, info header and colour table in one buffer, then the pixel rows as they
// are held. The 16 x 16 default gives 1078 + 256 = 1334 bytes.
bool CDIB::WriteToFile(QIODevice& file) const {
    const qint64 pixelBytes = qint64(GetRowBytes()) * m_header.height;
    QByteArray out;
    out.reserve(int(kPixelOffset));
    Append<std::uint16_t>(out, kBitmapType);
    Append<std::uint32_t>(out, std::uint32_t(pixelBytes + kPixelOffset));
    Append<std::uint32_t>(out, 0);
    Append<std::uint32_t>(out, kPixelOffset);
    // From here the widths of the InfoHeader fields make up the 40 bytes: nine of 4 bytes and two
    // of 2. Changing a field's type or this order would shift what follows.
    Append(out, m_header.size);
    Append(out, m_header.width);
    Append(out, m_header.height);
    Append(out, m_header.planes);
    Append(out, m_header.bitCount);
    Append(out, m_header.compression);
    Append(out, m_header.sizeImage);
    Append(out, m_header.xPelsPerMeter);
    Append(out, m_header.yPelsPerMeter);
    Append(out, m_header.clrUsed);
    Append(out, m_header.clrImportant);
    // The whole table goes out even when clrUsed is smaller, which keeps the pixel offset
    // constant.
    for (QRgb colour : m_colours) {
        const char entry[4] = {char(qBlue(colour)), char(qGreen(colour)), char(qRed(colour)), 0};
        out.append(entry, 4);
    }
    return file.write(out) == out.size() &&
           file.write(reinterpret_cast<const char*>(m_pixels.data()), pixelBytes) == pixelBytes;
}

CDIB::SaveResult CDIB::SaveToPath(const QString& path) const {
    if (path.isEmpty()) return SaveResult::CannotOpen;
    // Whole or not at all: a failed write leaves the file that was there.
    CWholeFile file(path);
    if (!file.Open()) return SaveResult::CannotOpen;
    // Commit is reached only when the device took every byte.
    if (!WriteToFile(file) || !file.Commit()) return SaveResult::CannotWrite;
    return SaveResult::Saved;
}

QImage CDIB::ToImage() const {
    const int w = GetWidth();
    const int h = GetHeight();
    const int bits = m_header.bitCount;
    if (m_pixels.empty() || !IsKnownBitCount(bits)) return {};
    QImage image(w, h, QImage::Format_RGB32);
    if (image.isNull()) return {};
    for (int y = 0; y < h; ++y) {
        // Image row 0 is the last stored row: with 16 rows of 16 bytes, y = 0 starts at byte 240.
        const std::uint8_t* row = m_pixels.data() + size_t(h - 1 - y) * size_t(GetRowBytes());
        QRgb* out = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < w; ++x) {
            switch (bits) {
                case 1:
                    // The leftmost pixel sits in the highest bit: x = 10 is bit 5 of byte 1.
                    out[x] = m_colours[(row[x / 8] >> (7 - x % 8)) & 1];
                    break;
                case 4:
                    // Even columns use the upper half of the byte, odd ones the lower half.
                    out[x] = m_colours[(row[x / 2] >> (x % 2 == 0 ? 4 : 0)) & 0x0F];
                    break;
                case 8:
                    out[x] = m_colours[row[x]];
                    break;
                case 16: {
                    // Low byte first, then five bits each for red, green and blue, scaled so that
                    // 31 becomes 255 and 16 becomes 131.
                    const int v = row[ptrdiff_t(2) * x] | (row[ptrdiff_t(2) * x + 1] << 8);
                    out[x] =
                        qRgb(((v >> 10) & 31) * 255 / 31, ((v >> 5) & 31) * 255 / 31, (v & 31) * 255 / 31);
                    break;
                }
                // 24 and 32 bits, stored blue, green, red. The fourth byte of a 32-bit pixel is
                // not used, as the image has no alpha.
                default: {
                    const std::uint8_t* p = row + ptrdiff_t(x) * (bits / 8);
                    out[x] = qRgb(p[2], p[1], p[0]);
                }
            }
        }
    }
    return image;
}

void CDIB::PaintToHdc(QPainter& painter, int x, int y, int width, int height) const {
    const QImage image = ToImage();
    if (!image.isNull()) painter.drawImage(QRect(x, y, width, height), image);
}

void CDIB::PaintToDc(QPainter* painter, int x, int y, int width, int height) const {
    if (painter) PaintToHdc(*painter, x, y, width, height);
}

std::uint8_t* CDIB::GetPixelAddress(int x, int y) {
    return const_cast<std::uint8_t*>(std::as_const(*this).GetPixelAddress(x, y));
}

// For 1-bit and 4-bit pictures the result is the byte that holds the pixel, shared with its
// neighbours, so the caller must pick out the bits.
const std::uint8_t* CDIB::GetPixelAddress(int x, int y) const {
    if (x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight() || m_pixels.empty()) return nullptr;
    qint64 column = 0;
    switch (m_header.bitCount) {
        case 1:
            column = x / 8;
            break;
        case 4:
            column = x / 2;
            break;
        case 8:
            column = x;
            break;
        case 16:
            column = 2 * qint64(x);
            break;
        case 24:
            column = 3 * qint64(x);
            break;
        default:
            return nullptr;
    }
    return m_pixels.data() + qint64(GetHeight() - y - 1) * GetRowBytes() + column;
}

void CDIB::PutPixel8(int x, int y, std::uint8_t value, int transparent) {
    // The value is compared as an int from 0 to 255, so a transparent value of -1 matches no
    // pixel. A target that is not 8-bit is left alone.
    if (m_header.bitCount != 8 || value == transparent) return;
    if (std::uint8_t* at = GetPixelAddress(x, y)) *at = value;
}

// Source pixels outside this picture give a null address and are skipped; PutPixel8 drops those
// outside the target. Negative positions therefore need no special handling.
void CDIB::CopyBlockTo(CDIB& target, int targetX, int targetY, int width, int height, int sourceX,
                       int sourceY, int transparent) const {
    if (m_header.bitCount != 8) return;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            if (const std::uint8_t* from = GetPixelAddress(sourceX + i, sourceY + j))
                target.PutPixel8(targetX + i, targetY + j, *from, transparent);
        }
    }
}

void CDIB::StretchBlockTo(CDIB& target, int targetX, int targetY, int targetWidth, int targetHeight,
                          int sourceX, int sourceY, int sourceWidth, int sourceHeight,
                          int transparent) const {
    // Also keeps the divisions below from dividing by zero.
    if (m_header.bitCount != 8 || targetWidth <= 0 || targetHeight <= 0) return;
    // The general formula would pick the same pixels, but the doubling looks up each source pixel
    // once instead of four times.
    if (targetWidth == 2 * sourceWidth && targetHeight == 2 * sourceHeight) {
        DoubleBlockTo(target, targetX, targetY, sourceX, sourceY, sourceWidth, sourceHeight, transparent);
        return;
    }
    for (int j = 0; j < targetHeight; ++j) {
        const int row = int(qint64(j) * sourceHeight / targetHeight);
        for (int i = 0; i < targetWidth; ++i) {
            // Rounds down: 3 source columns on 5 target columns give 0, 0, 1, 1, 2. The product is
            // 64-bit so large sizes do not overflow.
            const int column = int(qint64(i) * sourceWidth / targetWidth);
            if (const std::uint8_t* from = GetPixelAddress(sourceX + column, sourceY + row))
                target.PutPixel8(targetX + i, targetY + j, *from, transparent);
        }
    }
}

void CDIB::DoubleBlockTo(CDIB& target, int targetX, int targetY, int sourceX, int sourceY, int width,
                         int height, int transparent) const {
    if (m_header.bitCount != 8) return;
    for (int j = 0; j < height; ++j) {
        for (int i = 0; i < width; ++i) {
            const std::uint8_t* from = GetPixelAddress(sourceX + i, sourceY + j);
            if (!from) continue;
            // k runs through the block left to right, then down. Source offset (3, 1) fills target
            // columns 6 and 7 of rows 2 and 3.
            for (int k = 0; k < 4; ++k)
                target.PutPixel8(targetX + 2 * i + k % 2, targetY + 2 * j + k / 2, *from, transparent);
        }
    }
}

}  // namespace zv
