/*
 * Checks the texts typed on the detail pages before they are used as numbers. Each check goes
 * through its fields in a fixed order and returns the first refusal, or an empty one when all fit.
 * The texts are passed by reference because trimming changes them for the caller as well.
 */
#include "PictureFieldChecks.h"

#include <limits>

#include "COpString.h"
#include "StringIds.h"

namespace zv {

namespace {

// A whole-number text (blanks trimmed) whose value fits between low and high; the empty text counts.
bool IsWholeNumberWithin(QString& text, qint64 low, qint64 high) {
    if (!TrimBlanks(text)) return false;
    if (text.isEmpty()) return true;
    bool ok = false;
    // Read with 64 bits, so a value too large for the field is still compared: 40000 is refused
    // for 16 bits, whose highest value is 32767.
    const qint64 value = text.toLongLong(&ok);
    return ok && value >= low && value <= high;
}

bool IsInt32Text(QString& text) {
    return IsWholeNumberWithin(text, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
}

}  // namespace

CFieldRefusal CheckGeneralPageValues(QString& coordY, QString& coordX, QString& height) {
    // All three are trimmed before the first test, so they come back trimmed even when one is
    // refused.
    coordY = coordY.trimmed();
    coordX = coordX.trimmed();
    height = height.trimmed();
    if (!IsNumericText(coordY)) return {1908, Str::MsgCoordinate};
    if (!IsNumericText(coordX)) return {1907, Str::MsgCoordinate};
    if (!IsNumericText(height)) return {1572, Str::MsgDecimal};
    return {};
}

CFieldRefusal CheckTechPageValues(CTechPageTexts& texts) {
    // Trimming is part of the test here: a refusal further up leaves the ISO text as it was typed.
    if (!IsWholeNumberWithin(texts.focalLength, std::numeric_limits<qint16>::min(),
                             std::numeric_limits<qint16>::max())) {
        return {1475, Str::MsgWholeNumber};
    }
    if (!IsNumericText(texts.aperture)) return {1477, Str::MsgDecimal};
    if (!IsNumericText(texts.shutterTime)) return {1744, Str::MsgDecimal};
    if (!IsNumericText(texts.correction)) return {1520, Str::MsgDecimal};
    if (!IsInt32Text(texts.iso)) return {1521, Str::MsgWholeNumber};
    return {};
}

CFieldRefusal CheckDigitalPageValues(QString& width, QString& height) {
    if (!IsInt32Text(width)) return {1571, Str::MsgWholeNumber};
    if (!IsInt32Text(height)) return {1572, Str::MsgWholeNumber};
    return {};
}

}  // namespace zv
