/*
 * Turns one given print value into the other two with 2.54 cm to the inch, then formats all three
 * as text. The arithmetic runs in double and is cut to int only when stored.
 */
#include "PixelCalculation.h"

#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

CPrintSize CalculatePrintSize(PixelBasis basis, int pixelWidth, int pixelHeight, CPrintSize size) {
    const double w = pixelWidth;
    const double h = pixelHeight;
    bool divisionByZero = false;
    switch (basis) {
        case PixelBasis::Height:
            // Both are divisors below. When either is 0 the given numbers go back unchanged and
            // only the text reports it.
            divisionByZero = pixelHeight == 0 || size.heightCm == 0;
            if (!divisionByZero) {
                size.widthCm = static_cast<int>(w * size.heightCm / h);
                size.dpi = static_cast<int>(h * 2.54 / size.heightCm);
            }
            break;
        case PixelBasis::Width:
            divisionByZero = pixelWidth == 0 || size.widthCm == 0;
            if (!divisionByZero) {
                // 3000 x 2000 pixels at 25 cm width: 2000 * 25 / 3000 = 16.67 gives 16 cm, and
                // 3000 * 2.54 / 25 = 304.8 gives 304 dpi.
                size.heightCm = static_cast<int>(h * size.widthCm / w);
                size.dpi = static_cast<int>(w * 2.54 / size.widthCm);
            }
            break;
        case PixelBasis::Resolution:
            // Only the resolution divides here, so a picture side of 0 pixels is no error and
            // gives 0 cm.
            divisionByZero = size.dpi == 0;
            if (!divisionByZero) {
                size.heightCm = static_cast<int>(h * 2.54 / size.dpi);
                size.widthCm = static_cast<int>(w * 2.54 / size.dpi);
            }
            break;
    }
    size.text =
        divisionByZero
            ? LoadString(Str::PixelCalculatorDivisionByZero)
            : LoadString(Str::PixelCalculatorResult).arg(size.heightCm).arg(size.widthCm).arg(size.dpi);
    return size;
}

}  // namespace zv
