/*
 * Recognises and produces panel images that differ just in how often their middle column repeats.
 * HasPlainMiddle tells whether an image can be stretched without loss, Stretched builds it at
 * another width, and IsStretchOf compares drawn pixels with such a result without building it. All
 * three work row by row on raw bytes, with kMargin columns on each side taken over unchanged.
 */
#include "PanelStretch.h"

#include <algorithm>
#include <cstring>

namespace zv::PanelStretch {

namespace {

// At least 17 columns: two margins of 8 and one to repeat. Pixels must fill whole bytes, since
// they are addressed and compared by byte offsets.
bool Stretchable(const QImage& image) {
    return image.width() >= 2 * kMargin + 1 && image.depth() % 8 == 0;
}

size_t PixelBytes(const QImage& image) {
    return static_cast<size_t>(image.depth() / 8);
}

// Whether the count pixels at line all equal pixel: the first does, and each equals the one before.
bool AllEqual(const uchar* line, int count, const uchar* pixel, size_t bytes) {
    // The second comparison sets the line against itself moved by one pixel: for A B C it checks A
    // = B and B = C. A single pixel has no neighbour to compare.
    return std::memcmp(line, pixel, bytes) == 0 &&
           (count < 2 || std::memcmp(line, line + bytes, static_cast<size_t>(count - 1) * bytes) == 0);
}

// Repeats pixel count times from line on, copying what is written so far.
void Repeat(uchar* line, int count, const uchar* pixel, size_t bytes) {
    // The written part doubles: for count 5 it grows 1, 2, 4, 5. No copy is longer than what is
    // already written, so source and target never overlap. count must be at least 1.
    std::memcpy(line, pixel, bytes);
    for (int written = 1; written < count;) {
        const int more = std::min(written, count - written);
        std::memcpy(line + static_cast<size_t>(written) * bytes, line, static_cast<size_t>(more) * bytes);
        written += more;
    }
}

}  // namespace

bool HasPlainMiddle(const QImage& image) {
    if (!Stretchable(image)) return false;
    const size_t bytes = PixelBytes(image);
    const int count = image.width() - 2 * kMargin;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* middle = image.constScanLine(y) + kMargin * bytes;
        if (!AllEqual(middle, count, middle, bytes)) return false;
    }
    return true;
}

bool IsStretchOf(const QImage& image, const QImage& device, const QRect& place) {
    // Bytes are comparable only in the same format. place must lie inside device, as its rows and
    // columns are addressed directly.
    if (place.height() != image.height() || place.width() < 2 * kMargin + 1 || !Stretchable(image) ||
        image.format() != device.format())
        return false;
    const size_t bytes = PixelBytes(image);
    const size_t side = kMargin * bytes;
    const int count = place.width() - 2 * kMargin;
    for (int y = 0; y < place.height(); ++y) {
        const uchar* from = image.constScanLine(y);
        const uchar* at = device.constScanLine(place.top() + y) + static_cast<size_t>(place.left()) * bytes;
        if (std::memcmp(at, from, side) != 0 ||
            std::memcmp(at + side + static_cast<size_t>(count) * bytes,
                        from + static_cast<size_t>(image.width() - kMargin) * bytes, side) != 0 ||
            !AllEqual(at + side, count, from + side, bytes))
            return false;
    }
    return true;
}

QImage Stretched(const QImage& image, int width) {
    QImage result(width, image.height(), image.format());
    // Indexed formats store colour numbers, which need the table of the source to show the same
    // colours.
    result.setColorTable(image.colorTable());
    const size_t bytes = PixelBytes(image);
    const size_t side = kMargin * bytes;
    const int count = width - 2 * kMargin;
    for (int y = 0; y < image.height(); ++y) {
        const uchar* from = image.constScanLine(y);
        uchar* to = result.scanLine(y);
        std::memcpy(to, from, side);
        Repeat(to + side, count, from + side, bytes);
        // The right margin moves with the width: from an image 20 wide to width 30, columns 12 to
        // 19 land at 22 to 29.
        std::memcpy(to + side + static_cast<size_t>(count) * bytes,
                    from + static_cast<size_t>(image.width() - kMargin) * bytes, side);
    }
    return result;
}

}  // namespace zv::PanelStretch
