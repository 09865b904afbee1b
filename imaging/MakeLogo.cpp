// Writes the About box's picture, the project's own neutral logo (a framed landscape), as an 8-bit BMP.
#include <QFile>
#include <QList>
#include <cmath>
#include <cstdio>

#include "CDIB.h"

namespace {

constexpr int kWidth = 200;
constexpr int kHeight = 186;
constexpr int kFrame = 8;
// These counts lay out the palette indices: sky 0 to 63, hill 64 to 95, sun 96, frame 97, edge 98.
// Palette must append its colours in the same order, or ColourAt picks wrong ones.
constexpr int kSkyShades = 64;
constexpr int kHillShades = 32;
constexpr int kSun = kSkyShades + kHillShades;
constexpr int kFrameColour = kSun + 1;
constexpr int kEdgeColour = kSun + 2;

QList<QRgb> Palette() {
    QList<QRgb> palette;
    // Integer steps lighten the sky downwards, from (60, 110, 170) at shade 0 to (197, 218, 238)
    // at shade 63.
    for (int i = 0; i < kSkyShades; ++i)
        palette << qRgb(60 + 140 * i / kSkyShades, 110 + 110 * i / kSkyShades, 170 + 70 * i / kSkyShades);
    for (int i = 0; i < kHillShades; ++i)
        palette << qRgb(40 + 40 * i / kHillShades, 110 + 60 * i / kHillShades, 50 + 30 * i / kHillShades);
    palette << qRgb(250, 205, 70) << qRgb(245, 245, 240) << qRgb(90, 90, 95);
    return palette;
}

int ColourAt(int x, int y) {
    if (x == 0 || y == 0 || x == kWidth - 1 || y == kHeight - 1) return kEdgeColour;
    if (x < kFrame || y < kFrame || x >= kWidth - kFrame || y >= kHeight - kFrame) return kFrameColour;
    // The crest is the sum of two waves and stays between rows 94 and 146.
    const double hill = 120 + 18 * std::sin(x / 23.0) + 8 * std::sin(x / 9.0 + 1.0);
    // A point 35 rows below the crest gets hill shade 16, index 80; the cap keeps deep rows from
    // running into the sun's index.
    if (y > hill) return kSkyShades + std::min(kHillShades - 1, int((y - hill) * kHillShades / 70));
    if (std::hypot(x - 140.0, y - 55.0) < 22) return kSun;
    // The frame test above guarantees y >= kFrame, so the shade is not negative; from row 138 on
    // the cap holds it at 63.
    return std::min(kSkyShades - 1, (y - kFrame) * kSkyShades / 130);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: zv_make_logo <logo.bmp>\n");
        return 2;
    }
    zv::CDIB logo;
    if (!logo.CreateBlank(kWidth, kHeight, Palette())) return 1;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) *logo.GetPixelAddress(x, y) = std::uint8_t(ColourAt(x, y));
    QFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.open(QIODevice::WriteOnly) || !logo.WriteToFile(file)) {
        std::fprintf(stderr, "zv_make_logo: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
