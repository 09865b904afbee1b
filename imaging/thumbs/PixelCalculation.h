#pragma once
#include <QString>

namespace zv {

enum class PixelBasis { Height, Width, Resolution };

// The print values of a picture of pixelWidth x pixelHeight: height and width in whole centimetres and
// the resolution in DPI, and the row's text ("H x B: ..." or the division error).
struct CPrintSize {
    int heightCm = 0;
    int widthCm = 0;
    int dpi = 0;
    QString text;
};

// Works out the two other values from the height, the width or the resolution given in size; the values
// not computed stay as given. Fractions are dropped.
CPrintSize CalculatePrintSize(PixelBasis basis, int pixelWidth, int pixelHeight, CPrintSize size);

}  // namespace zv
