#pragma once
#include <QString>
#include <cstdint>
#include <optional>

namespace zv {

class CMetaTags;
class IMetaTagSource;

// The EXIF and GPS values of one image file that pictures take, each with a presence flag. One holder
// serves a whole run; each read clears it first. A value that does not convert (a date of a camera without
// a clock, a zero denominator) stays absent.
class CImgExif {
  public:
    CImgExif() = default;
    virtual ~CImgExif() = default;

    void Clear() { *this = CImgExif(); }
    // Clears, then takes the values of the image's tags. Always 0.
    int ReadFromImage(const IMetaTagSource& imaging, int imageId);
    void ReadFromTags(const CMetaTags& tags);

    double GetExposureTime() const { return m_exposureTime.value_or(0); }
    double GetFNumber() const { return m_fNumber.value_or(0); }
    std::int32_t GetIso() const { return m_iso.value_or(0); }
    double GetFocalLength() const { return m_focalLength.value_or(0); }
    // The capture value when present, else the change (DateTime) value; -1 when neither is.
    std::int32_t GetDate() const { return m_captureDate.value_or(m_changeDate.value_or(-1)); }
    // Minutes of the day, with the same fall-back.
    std::int16_t GetTime() const {
        return HasTime() ? static_cast<std::int16_t>(GetTimeSeconds() / 60) : std::int16_t{-1};
    }
    // The time of day with its seconds; -1 when there is none.
    std::int32_t GetTimeSeconds() const { return m_captureTime.value_or(m_changeTime.value_or(-1)); }
    QString GetMake() const { return m_make.value_or(QString()); }
    QString GetModel() const { return m_model.value_or(QString()); }
    double GetExposureBias() const { return m_exposureBias.value_or(0); }
    double GetMaxAperture() const { return m_maxAperture.value_or(0); }
    std::int16_t GetExposureProgram() const { return m_exposureProgram.value_or(0); }
    QString GetExposureProgramText() const { return ExposureProgramText(GetExposureProgram()); }
    QString GetCopyright() const { return m_copyright.value_or(QString()); }
    QString GetImageDescription() const { return m_description.value_or(QString()); }
    // Signed by the references: south and west are negative; below sea level (reference 1) too.
    double GetGpsLatitude() const;
    double GetGpsLongitude() const;
    double GetGpsAltitude() const;
    double GetGpsImgDirection() const { return m_imgDirection.value_or(0); }
    double GetGpsDestLatitude() const { return m_destLatitude.value_or(0); }
    double GetGpsDestLongitude() const { return m_destLongitude.value_or(0); }
    bool IsGpsLatitudeNorth() const { return m_latitudeNorth.value_or(true); }
    bool IsGpsLongitudeEast() const { return m_longitudeEast.value_or(true); }
    bool IsGpsDestLatitudeNorth() const { return m_destLatitudeNorth.value_or(false); }
    bool IsGpsDestLongitudeEast() const { return m_destLongitudeEast.value_or(false); }
    std::int32_t GetGpsDate() const { return m_gpsDate.value_or(0); }
    std::int32_t GetGpsTime() const { return m_gpsTime.value_or(0); }

    bool HasExposureTime() const { return m_exposureTime.has_value(); }
    bool HasFNumber() const { return m_fNumber.has_value(); }
    bool HasIso() const { return m_iso.has_value(); }
    bool HasFocalLength() const { return m_focalLength.has_value(); }
    bool HasDate() const { return m_captureDate || m_changeDate; }
    bool HasTime() const { return m_captureTime || m_changeTime; }
    bool HasMake() const { return m_make.has_value(); }
    bool HasModel() const { return m_model.has_value(); }
    bool HasExposureBias() const { return m_exposureBias.has_value(); }
    bool HasMaxAperture() const { return m_maxAperture.has_value(); }
    bool HasExposureProgram() const { return m_exposureProgram.has_value(); }
    bool HasCopyright() const { return m_copyright.has_value(); }
    bool HasImageDescription() const { return m_description.has_value(); }
    bool HasGpsLatitudeRef() const { return m_latitudeNorth.has_value(); }
    bool HasGpsLatitude() const { return m_latitude.has_value(); }
    bool HasGpsLongitudeRef() const { return m_longitudeEast.has_value(); }
    bool HasGpsLongitude() const { return m_longitude.has_value(); }
    bool HasGpsAltitude() const { return m_altitude.has_value(); }
    bool HasGpsImgDirection() const { return m_imgDirection.has_value(); }
    bool HasGpsDestLatitudeRef() const { return m_destLatitudeNorth.has_value(); }
    bool HasGpsDestLatitude() const { return m_destLatitude.has_value(); }
    bool HasGpsDestLongitudeRef() const { return m_destLongitudeEast.has_value(); }
    bool HasGpsDestLongitude() const { return m_destLongitude.has_value(); }
    bool HasGpsDate() const { return m_gpsDate.has_value(); }
    bool HasGpsTime() const { return m_gpsTime.has_value(); }

    // "n/d" or a decimal number (atof rules); n/0 is not finite.
    static double ParseRational(const QString& text);
    // Degrees, minutes and seconds separated by blanks; one part counts as seconds, two as degrees and
    // seconds.
    static double ParseDegrees(const QString& text);
    // Halves round away from zero, to one decimal.
    static double RoundBias(double value);
    static QString ExposureProgramText(int code);
    // "yyyy:mm:dd[ hh:mm:ss]": the day number and seconds of the day, each when it parses.
    static void ParseDateTime(const QString& text, std::optional<std::int32_t>* day,
                              std::optional<std::int32_t>* seconds);
    // "h, m, s": seconds of the day when it parses.
    static std::optional<std::int32_t> ParseGpsTime(const QString& text);

  private:
    void TakeTag(int tag, const QString& value);

    std::optional<double> m_exposureTime, m_fNumber, m_focalLength, m_exposureBias, m_maxAperture;
    std::optional<std::int32_t> m_iso;
    std::optional<std::int16_t> m_exposureProgram;
    std::optional<std::int32_t> m_captureDate, m_changeDate;
    std::optional<std::int32_t> m_captureTime, m_changeTime;
    std::optional<QString> m_make, m_model, m_copyright, m_description;
    std::optional<bool> m_latitudeNorth, m_longitudeEast, m_destLatitudeNorth, m_destLongitudeEast;
    std::optional<double> m_latitude, m_longitude, m_altitude, m_imgDirection, m_destLatitude,
        m_destLongitude;
    bool m_belowSeaLevel = false;
    std::optional<std::int32_t> m_gpsDate, m_gpsTime;
};

}  // namespace zv
