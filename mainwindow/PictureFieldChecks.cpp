#include "PictureFieldChecks.h"

#include <limits>

#include "COpString.h"

namespace zv {

namespace {

constexpr int kMessageWholeNumber = 341;
constexpr int kMessageDecimal = 342;
constexpr int kMessageCoordinate = 884;

// A whole-number text (blanks trimmed) whose value fits between low and high; the empty text counts.
bool IsWholeNumberWithin(QString& text, qint64 low, qint64 high) {
    if (!TrimBlanks(text)) return false;
    if (text.isEmpty()) return true;
    bool ok = false;
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= low && value <= high;
}

bool IsInt32Text(QString& text) {
    return IsWholeNumberWithin(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

}  // namespace

CFieldRefusal CheckGeneralPageValues(QString& coordY, QString& coordX, QString& height) {
    coordY = coordY.trimmed();
    coordX = coordX.trimmed();
    height = height.trimmed();
    if (!IsNumericText(coordY)) return {1908, kMessageCoordinate};
    if (!IsNumericText(coordX)) return {1907, kMessageCoordinate};
    if (!IsNumericText(height)) return {1572, kMessageDecimal};
    return {};
}

CFieldRefusal CheckTechPageValues(CTechPageTexts& texts) {
    if (!IsWholeNumberWithin(texts.focalLength, std::numeric_limits<qint16>::min(),
                             std::numeric_limits<qint16>::max())) {
        return {1475, kMessageWholeNumber};
    }
    if (!IsNumericText(texts.aperture)) return {1477, kMessageDecimal};
    if (!IsNumericText(texts.shutterTime)) return {1744, kMessageDecimal};
    if (!IsNumericText(texts.correction)) return {1520, kMessageDecimal};
    if (!IsInt32Text(texts.iso)) return {1521, kMessageWholeNumber};
    return {};
}

CFieldRefusal CheckDigitalPageValues(QString& width, QString& height) {
    if (!IsInt32Text(width)) return {1571, kMessageWholeNumber};
    if (!IsInt32Text(height)) return {1572, kMessageWholeNumber};
    return {};
}

}  // namespace zv
