#pragma once
#include <QImage>

namespace zv {

// Sharpening of the imaging adapter. Colour channels only; alpha is kept. Edge pixels see their nearest
// neighbours inside the picture.

// 3 x 3 sharpening: each pixel moves away from the mean of its eight neighbours by strength times the
// difference (the adapter's "Normal" uses 1, "Stärker" 2).
QImage Sharpened(const QImage& image, double strength);

// Gaussian unsharp mask: a channel whose difference to the blurred picture (half-width radius) is at
// least threshold moves away from it by amount times that difference; smaller differences stay.
QImage UnsharpMasked(const QImage& image, int radius, double amount, int threshold);

}  // namespace zv
