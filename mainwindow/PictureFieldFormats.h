#pragma once
#include <QString>
#include <QtGlobal>

namespace zv {

// Marks the place coordinates and the height of a picture as not given.
inline constexpr double kNoPlaceValue = -10000000000.0;

// Texts of the detail pages for stored numbers, and the numbers their texts give back. The texts carry the
// decimal comma ("%0.8f" below stands for that many decimals); a typed comma or point is read back.
QString FormatCoordinate(double value);       // "%0.8f", empty for the no-place value
QString FormatPlaceHeight(double value);      // "%0.2f", empty for the no-place value
double ParsePlaceValue(const QString& text);  // the no-place value for an empty text
QString FormatFocalLength(int value);         // "%d", empty below 1
QString FormatAperture(double value);         // "%0.1f", empty unless above 0
QString FormatShutterTime(double value);  // "%0.4f" without trailing zeros and comma, empty unless above 0
QString FormatCorrection(double value);   // "%0.2f", empty when within 0.00001 of 0
QString FormatIso(int value);             // "%d", empty below 1
// The one text of a picture date ("22.08.2024"): the form, the list, the calendar and the pages; empty
// for an unset day (below 0).
QString FormatPictureDate(qint32 dayNumber);
// The one text of a picture time. Seconds of the day as hours and minutes, with the seconds when there are
// any; empty unless above 0.
QString FormatPictureTime(int seconds);
QString FormatPixelCount(int value);  // "%d" for 1 to 999999, else empty
// Area in megapixels ("%0.3f" below 3, "%0.2f" below 10, "%0.1f" below 50, else "%0.0f"); empty unless
// both sides are above 0.
QString FormatMegaPixels(int width, int height);
// Width to height, "%0.1f"; empty unless the height is above 0.
QString FormatAspectRatio(int width, int height);

// A stored number and the text a page showed for it. Taking back an untouched text gives the stored
// number, so that a save without changes loses no precision; an edited text is parsed.
template <class T>
class CShownNumber {
  public:
    void Show(T stored, const QString& text) {
        m_stored = stored;
        m_shown = text;
        m_known = true;
    }
    template <class Parse>
    T Take(const QString& text, Parse parse) const {
        return (m_known && text == m_shown) ? m_stored : parse(text);
    }

  private:
    T m_stored{};
    QString m_shown;
    bool m_known = false;
};

}  // namespace zv
