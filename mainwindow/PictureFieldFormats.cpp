/*
 * Turns stored picture values into the texts of the detail pages and lists, with an empty text for
 * a value that is not given. The functions keep no state and work one value at a time. Place
 * values also have a way back, in which the empty text becomes the no-place value again.
 */
#include "PictureFieldFormats.h"

#include <cmath>

#include "T_ODate.h"
#include "T_OTime.h"
#include "ZvText.h"

namespace zv {

QString FormatCoordinate(double value) {
    // The margin of 1 makes the mark and values up to 1 above it count as not given, so the test
    // does not hang on exact equality. A coordinate of 0 is a real one and is shown.
    return value - 1 > kNoPlaceValue ? FormatShownFixed(value, 8) : QString();
}

QString FormatPlaceHeight(double value) {
    return value - 1 > kNoPlaceValue ? FormatShownFixed(value, 2) : QString();
}

double ParsePlaceValue(const QString& text) {
    return text.isEmpty() ? kNoPlaceValue : AtoFShown(text);
}

QString FormatFocalLength(int value) {
    return value < 1 ? QString() : QString::number(value);
}

QString FormatAperture(double value) {
    return value > 0 ? FormatShownFixed(value, 1) : QString();
}

QString FormatShutterTime(double value) {
    // Written as a negation so that a NaN gives the empty text too.
    if (!(value > 0)) return QString();
    QString text = FormatShownFixed(value, 4);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    // The comma ends the loop above, so zeros before it survive: "30,0000" becomes "30," and then
    // "30", while "0,0080" becomes "0,008".
    if (text.endsWith(QLatin1Char(','))) text.chop(1);
    return text;
}

QString FormatCorrection(double value) {
    return std::fabs(value) > 0.00001 ? FormatShownFixed(value, 2) : QString();
}

QString FormatPictureDate(qint32 dayNumber) {
    if (dayNumber < 0) return QString();
    T_ODate date;
    date.SetDayNumber(dayNumber);
    QString text;
    const int day = date.GetDay();
    const int month = date.GetMonth();
    const int year = date.GetYear();
    // The quick way below writes exactly two digits for day and month; parts that do not fit are
    // left to the date class.
    if (day < 1 || day > 99 || month < 1 || month > 99 || year < 1) {
        date.Format(text, 0);
        return text;
    }
    // The date's own format, "%02i.%02i.%i", set digit by digit: a list formats dozens on every jump.
    const QString yearText = QString::number(year);
    // Day and month take two digits and a point each, six characters: 22, 8 and 2024 give
    // "22.08.2024".
    text.reserve(6 + yearText.size());
    for (const int part : {day, month}) {
        text.append(QLatin1Char(static_cast<char>('0' + part / 10)));
        text.append(QLatin1Char(static_cast<char>('0' + part % 10)));
        text.append(QLatin1Char('.'));
    }
    text.append(yearText);
    return text;
}

QString FormatPictureTime(int seconds) {
    // Midnight is 0 seconds and therefore looks the same as a time not given.
    if (seconds <= 0) return QString();
    T_OTime time;
    time.SetSecondsOfDay(seconds);
    QString text;
    if (time.GetSecond() != 0) {
        time.FormatWithSeconds(text, 0, false);
    } else {
        time.Format(text, 0);
    }
    return text;
}

QString FormatIso(int value) {
    return value < 1 ? QString() : QString::number(value);
}

QString FormatPixelCount(int value) {
    return value >= 1 && value <= 999999 ? QString::number(value) : QString();
}

QString FormatMegaPixels(int width, int height) {
    if (width <= 0 || height <= 0) return QString();
    // The cast comes before the product, which could overflow an int for very large sides.
    const double area = static_cast<double>(width) * height / 1000000.0;
    // Chosen by the unrounded area: 1600 x 1200 is 1.92 and gets three decimals, 4000 x 3000 is 12
    // and gets one.
    const int decimals = area < 3 ? 3 : area < 10 ? 2 : area < 50 ? 1 : 0;
    return FormatShownFixed(area, decimals);
}

QString FormatAspectRatio(int width, int height) {
    if (height <= 0) return QString();
    // Without the cast 6000 / 4000 would be the whole number 1 instead of 1.5.
    return FormatShownFixed(static_cast<double>(width) / height, 1);
}

}  // namespace zv
