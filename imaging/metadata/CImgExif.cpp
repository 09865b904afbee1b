/*
 * Turns the text values of EXIF and GPS tags into typed optional fields. ReadFromImage fetches an
 * image's tags and hands them to ReadFromTags, which picks the last entry of each wanted tag and
 * passes its text to TakeTag. That converts the text with the static parsers and stores it, and
 * the getters combine the stored values with their reference flags. A numeric value that does not
 * come out finite is stored as absent.
 */
#include "CImgExif.h"

#include "CMetaTags.h"
#include "IMetaTagSource.h"
#include "T_ODate.h"
#include "T_OTime.h"
#include "ZvText.h"

#include <QStringList>
#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace zv {

namespace {

// The tags TakeTag converts (GPS tags by their GPS numbers).
constexpr std::array<int, 26> kTakenTags = {1,     2,     3,     4,     5,     6,     7,     17,   19,
                                            20,    21,    22,    29,    270,   271,   272,   306,  33432,
                                            33434, 33437, 34850, 34855, 36867, 37380, 37381, 37386};

// Turns the infinity of 1/0 and the NaN of 0/0 into an absent value.
std::optional<double> Finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// The day number of a "yyyy:mm:dd" text, when it names a real date.
std::optional<std::int32_t> ParseDate(const QString& text) {
    // Reorders by position, so "2024:03:15" becomes "15.03.2024"; the separators in the text are
    // not looked at.
    const QString dotted = text.mid(8, 2) + u'.' + text.mid(5, 2) + u'.' + text.left(4);
    T_ODate date;
    if (date.Parse(dotted, 0) != 0 || date.IsEmpty()) {
        return std::nullopt;
    }
    return date.GetDayNumber();
}

}  // namespace

int CImgExif::ReadFromImage(const IMetaTagSource& imaging, int imageId) {
    // Cleared here as well, so an image without tags does not keep the values of the one read
    // before.
    Clear();
    if (const CMetaTags* tags = imaging.GetMetaTags(imageId)) {
        ReadFromTags(*tags);
    }
    return 0;
}

void CImgExif::ReadFromTags(const CMetaTags& tags) {
    Clear();
    // Each value depends on its tag's last entry alone, so only that one is formatted: a file of many
    // entries with one tag costs one value text, not one per entry. Other tags are never formatted.
    std::set<int> seen;
    // Entries count from 1. Going backwards, the first sight of a tag is its last entry; if that
    // one does not convert, the value stays absent and earlier entries are not tried.
    for (int i = tags.GetExifTagCount(); i >= 1; --i) {
        const int tag = tags.GetExifTagId(i);
        if (std::find(kTakenTags.begin(), kTakenTags.end(), tag) != kTakenTags.end() &&
            seen.insert(tag).second) {
            TakeTag(tag, tags.GetExifTagValueString(i));
        }
    }
}

void CImgExif::TakeTag(int tag, const QString& value) {
    // A case takes effect only if its number is also in kTakenTags, since ReadFromTags drops other
    // tags before this point.
    switch (tag) {
        case 1:
            // Any text other than "N" counts as south, whereas a missing tag counts as north.
            m_latitudeNorth = value == QStringLiteral("N");
            break;
        case 2:
            m_latitude = Finite(ParseDegrees(value));
            break;
        case 3:
            m_longitudeEast = value == QStringLiteral("E");
            break;
        case 4:
            m_longitude = Finite(ParseDegrees(value));
            break;
        case 5:
            // A plain flag without presence: when the tag is missing, the altitude counts as above
            // sea level.
            m_belowSeaLevel = AtoI(value) == 1;
            break;
        case 6:
            m_altitude = Finite(ParseRational(value));
            break;
        case 7:
            m_gpsTime = ParseGpsTime(value);
            break;
        case 17:
            m_imgDirection = Finite(ParseRational(value));
            break;
        case 19:
            // Unlike the picture's own position, a missing destination reference reads as not
            // north, and the destination getters return their values unsigned.
            m_destLatitudeNorth = value.trimmed() == QStringLiteral("N");
            break;
        case 20:
            m_destLatitude = Finite(ParseDegrees(value));
            break;
        case 21:
            m_destLongitudeEast = value.trimmed() == QStringLiteral("E");
            break;
        case 22:
            m_destLongitude = Finite(ParseDegrees(value));
            break;
        case 29:
            m_gpsDate = ParseDate(value);
            break;
        case 270:
            m_description = value;
            break;
        case 271:
            m_make = value;
            break;
        case 272:
            m_model = value;
            break;
        case 306:
            ParseDateTime(value, &m_changeDate, &m_changeTime);
            break;
        case 33432:
            m_copyright = value;
            break;
        // Keeps the reciprocal of the seconds: "1/125" is stored as 125 and "2/1" as 0.5. Zero
        // seconds would divide by zero and leave the value absent; Finite also catches a
        // reciprocal that overflows.
        case 33434: {
            const double seconds = ParseRational(value);
            m_exposureTime = std::isfinite(seconds) && seconds != 0 ? Finite(1 / seconds) : std::nullopt;
            break;
        }
        case 33437:
            m_fNumber = Finite(ParseRational(value));
            break;
        case 34850:
            m_exposureProgram = static_cast<std::int16_t>(AtoI(value));
            break;
        case 34855:
            m_iso = AtoI(value);
            break;
        case 36867:
            ParseDateTime(value, &m_captureDate, &m_captureTime);
            break;
        case 37380: {
            // Rounding multiplies by ten: a finite value near the largest double becomes infinite.
            m_exposureBias = Finite(RoundBias(ParseRational(value)));
            break;
        }
        case 37381:
            m_maxAperture = Finite(ParseRational(value));
            break;
        case 37386:
            m_focalLength = Finite(ParseRational(value));
            break;
        default:
            break;
    }
}

// An absent latitude gives 0, which is also a real position, so callers have to ask HasGpsLatitude
// to tell them apart. 12.5 with reference "S" gives -12.5.
double CImgExif::GetGpsLatitude() const {
    const double value = m_latitude.value_or(0);
    return IsGpsLatitudeNorth() ? value : -value;
}

double CImgExif::GetGpsLongitude() const {
    const double value = m_longitude.value_or(0);
    return IsGpsLongitudeEast() ? value : -value;
}

double CImgExif::GetGpsAltitude() const {
    const double value = m_altitude.value_or(0);
    return m_belowSeaLevel ? -value : value;
}

double CImgExif::ParseRational(const QString& text) {
    const QString trimmed = text.trimmed();
    const qsizetype slash = trimmed.indexOf(u'/');
    // "28/10" gives 2.8. A slash in first place has no numerator before it, so such a text goes to
    // AtoF whole.
    if (slash > 0) {
        return AtoF(trimmed.left(slash)) / AtoF(trimmed.mid(slash + 1));
    }
    return AtoF(trimmed);
}

// Cuts off up to two leading parts, each of which may be a fraction, and takes the rest as
// seconds: "48 8 24" gives 48 + 8 / 60 + 24 / 3600 = 48.14. A part that is not finite carries
// through the sum, and TakeTag then drops the value.
double CImgExif::ParseDegrees(const QString& text) {
    QString rest = text.trimmed();
    double result = 0;
    qsizetype blank = rest.indexOf(u' ');
    if (blank >= 0) {
        result += ParseRational(rest.left(blank));
        // Trimming again lets several blanks between two parts count as one.
        rest = rest.mid(blank + 1).trimmed();
    }
    blank = rest.indexOf(u' ');
    if (blank >= 0) {
        result += ParseRational(rest.left(blank)) / 60;
        rest = rest.mid(blank + 1).trimmed();
    }
    return result + ParseRational(rest) / 3600;
}

double CImgExif::RoundBias(double value) {
    const double tenths = value * 10;
    // 0.25 becomes 2.5 tenths and then 0.3, and -0.25 becomes -0.3. Zero takes the second branch
    // and comes out as negative zero, which compares equal to 0.
    return (value > 0 ? std::floor(tenths + 0.5) : std::ceil(tenths - 0.5)) * 0.1;
}

QString CImgExif::ExposureProgramText(int code) {
    static const char* const kTexts[] = {"Not defined",       "Manual",           "Normal program",
                                         "Aperture priority", "Shutter priority", "Creative program",
                                         "Action program",    "Portrait mode",    "Landscape mode"};
    // The code is the index into the nine texts; outside 0 to 8 the result is a null string.
    return code >= 0 && code <= 8 ? QString::fromLatin1(kTexts[code]) : QString();
}

void CImgExif::ParseDateTime(const QString& text, std::optional<std::int32_t>* day,
                             std::optional<std::int16_t>* minutes) {
    *day = ParseDate(text.left(10));
    T_OTime time;
    // Skips the ten characters of the date and the separator, whichever it is; a date alone leaves
    // this empty.
    const QString timeText = text.mid(11);
    if (!timeText.isEmpty() && time.Parse(timeText, 0) == 0) {
        *minutes = static_cast<std::int16_t>(time.GetMinutesOfDay());
    } else {
        *minutes = std::nullopt;
    }
}

std::optional<std::int32_t> CImgExif::ParseGpsTime(const QString& text) {
    const QStringList parts = text.split(u',');
    // Exactly three parts are needed. "14, 05, 30" is joined to "14:05:30", which is 14 * 3600 + 5
    // * 60 + 30 = 50730 seconds.
    if (parts.size() != 3) {
        return std::nullopt;
    }
    T_OTime time;
    const QString joined = parts[0].trimmed() + u':' + parts[1].trimmed() + u':' + parts[2].trimmed();
    if (time.Parse(joined, 0) != 0) {
        return std::nullopt;
    }
    return time.GetSecondsOfDay();
}

}  // namespace zv
