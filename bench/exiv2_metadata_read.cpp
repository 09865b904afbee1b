// The reference of bench_metadata_read: reads the same fields of the listed files with the exiv2 library
// and prints them in the same line form, then "ELAPSED_US <microseconds of the reading loop>". With --size
// each line ends in "|<width>x<height>" of the picture.
//   exiv2_metadata_read <file with one path per line> [--size]
#include <exiv2/exiv2.hpp>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

namespace {

// A missing key gives an empty string. The text is cut at the first NUL, as Exif texts can be
// padded with them; without one, find returns npos and substr keeps everything.
std::string Text(const Exiv2::ExifData& exif, const char* key) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end()) return {};
    std::string text = it->toString();
    return text.substr(0, text.find('\0'));
}

// Takes the n-th component of the value. A missing key and a zero denominator both give 0, so no
// division by zero happens here.
double Rational(const Exiv2::ExifData& exif, const char* key, long n = 0) {
    const auto it = exif.findKey(Exiv2::ExifKey(key));
    if (it == exif.end()) return 0;
    const Exiv2::Rational r = it->toRational(n);
    return r.second == 0 ? 0 : static_cast<double>(r.first) / r.second;
}

// Components 0, 1 and 2 are degrees, minutes and seconds: 47/1, 30/1, 36/1 gives 47 + 0.5 + 0.01 =
// 47.51.
double Degrees(const Exiv2::ExifData& exif, const char* key) {
    return Rational(exif, key, 0) + Rational(exif, key, 1) / 60 + Rational(exif, key, 2) / 3600;
}

// Returns the first entry with this key only; the repeatable keywords are therefore collected by a
// loop in Line.
std::string Iptc(const Exiv2::IptcData& iptc, const char* key) {
    const auto it = iptc.findKey(Exiv2::IptcKey(key));
    return it == iptc.end() ? std::string() : it->toString();
}

std::string Line(const std::string& path, bool size) {
    auto image = Exiv2::ImageFactory::open(path);
    image->readMetadata();
    const Exiv2::ExifData& exif = image->exifData();
    const Exiv2::IptcData& iptc = image->iptcData();
    char buffer[512];
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // Fields that sscanf cannot read keep their 0, so a picture without a date prints 0000-00-00
    // 00:00. The seconds are read but not printed.
    std::sscanf(Text(exif, "Exif.Photo.DateTimeOriginal").c_str(), "%d:%d:%d %d:%d:%d", &year, &month, &day,
                &hour, &minute, &second);
    // Held in tenths for the rounding below, which goes half away from zero: -1/3 becomes -3.33,
    // then ceil(-3.83) = -3, printed as -0.3.
    const double bias = Rational(exif, "Exif.Photo.ExposureBiasValue") * 10;
    // Any reference other than "N", a missing one included, makes the factor -1.
    const double latitude = Degrees(exif, "Exif.GPSInfo.GPSLatitude") *
                            (Text(exif, "Exif.GPSInfo.GPSLatitudeRef") == "N" ? 1 : -1);
    const double longitude = Degrees(exif, "Exif.GPSInfo.GPSLongitude") *
                             (Text(exif, "Exif.GPSInfo.GPSLongitudeRef") == "E" ? 1 : -1);
    // A reference of 1 means below sea level; without the tag the altitude stays positive.
    const auto altitudeRef = exif.findKey(Exiv2::ExifKey("Exif.GPSInfo.GPSAltitudeRef"));
    const double altitude = Rational(exif, "Exif.GPSInfo.GPSAltitude") *
                            (altitudeRef != exif.end() && altitudeRef->toLong() == 1 ? -1 : 1);
    // The exposure time is printed as its reciprocal, so 1/250 s appears as 250.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d|%.6g|%.6g|%ld|%.6g|%.1f|%.6f|%.6f|%.3f",
                  year, month, day, hour, minute, 1 / Rational(exif, "Exif.Photo.ExposureTime"),
                  Rational(exif, "Exif.Photo.FNumber"),
                  exif.findKey(Exiv2::ExifKey("Exif.Photo.ISOSpeedRatings"))->toLong(),
                  Rational(exif, "Exif.Photo.FocalLength"),
                  (bias > 0 ? std::floor(bias + 0.5) : std::ceil(bias - 0.5)) * 0.1, latitude, longitude,
                  altitude);
    // Joins the keywords with commas in the order they are stored; without any, the field stays
    // empty.
    std::string keywords;
    for (const auto& datum : iptc) {
        if (datum.key() != "Iptc.Application2.Keywords") continue;
        if (!keywords.empty()) keywords += ',';
        keywords += datum.toString();
    }
    return Text(exif, "Exif.Image.Make") + '|' + Text(exif, "Exif.Image.Model") + '|' + buffer + '|' +
           Iptc(iptc, "Iptc.Application2.City") + '|' + Iptc(iptc, "Iptc.Application2.ObjectName") + '|' +
           Iptc(iptc, "Iptc.Application2.Caption") + '|' + keywords +
           (size ? '|' + std::to_string(image->pixelWidth()) + 'x' + std::to_string(image->pixelHeight())
                 : std::string());
}

}  // namespace

int main(int argc, char** argv) {
    const bool size = argc == 3 && std::string(argv[2]) == "--size";
    // A third argument other than --size leaves size false and so ends in the usage text too.
    if (argc != 2 && !size) {
        std::cerr << "usage: exiv2_metadata_read <list file> [--size]\n";
        return 2;
    }
    std::vector<std::string> paths;
    std::ifstream list(argv[1]);
    for (std::string path; std::getline(list, path);) paths.push_back(path);
    // Otherwise the library would write its warnings to stderr inside the timed loop.
    Exiv2::LogMsg::setLevel(Exiv2::LogMsg::mute);
    std::vector<std::string> lines;
    lines.reserve(paths.size());
    const auto start = std::chrono::steady_clock::now();
    // The lines are kept in memory and printed after the clock has stopped, so the time covers
    // reading and formatting but no output.
    for (const std::string& path : paths) lines.push_back(Line(path, size));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    for (const std::string& line : lines) std::cout << line << '\n';
    std::cout << "ELAPSED_US " << std::chrono::duration_cast<std::chrono::microseconds>(elapsed).count()
              << '\n';
    return 0;
}
