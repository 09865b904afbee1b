// Reads EXIF and IPTC of 1,000 camera-like JPEG and TIFF files the way the image import does (adapter load,
// both readers from the loaded image), beside the
// exiv2 library (exiv2_metadata_read) and one exiftool run over the same files in the same run. Every side
// gives one line of the same fields per file; the bench fails when they disagree.
//   RATIO metadata_read           ours / exiv2
//   RATIO metadata_read_exiftool  ours / exiftool
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

#include "BenchSize.h"
#include "CGdPictureImaging.h"
#include "CImgExif.h"
#include "CImgIptc.h"
#include "MetaFileBuilder.h"
#include "T_ODate.h"
#include "ZvText.h"

using namespace zv;

namespace {

// The writing loop and the count checks in main share this number, so a tool that skips a file
// fails the run.
const int kFiles = zv::bench::Sized(1000, 20);

// Builds the metadata of file i from i alone, so any file can be made again. The differing
// divisors make the fields vary out of step with each other. Main writes JPEG when i % 4 is 0 or
// 1, so both values of the intel flag occur in both formats. Fields not set here, such as
// longitude and focal length, keep the defaults of CameraMeta and are compared all the same.
test::CameraMeta MetaOf(int i) {
    test::CameraMeta meta;
    meta.intel = i % 2 == 0;
    meta.make = "Acme Optical";
    meta.model = "Acme Z" + QByteArray::number(i % 13);
    // The day stays within 1 to 28, which is valid in every month. File 75 gets month 1 + 3, day 1
    // + 19, hour 3 and minute 15: "2017:04:20 03:15:05".
    meta.dateTimeOriginal = QStringLiteral("2017:%1:%2 %3:%4:05")
                                .arg(1 + i % 12, 2, 10, QLatin1Char('0'))
                                .arg(1 + i % 28, 2, 10, QLatin1Char('0'))
                                .arg(i % 24, 2, 10, QLatin1Char('0'))
                                .arg(i % 60, 2, 10, QLatin1Char('0'))
                                .toLatin1();
    meta.exposureTime = {1, 100 + i};
    meta.iso = 100 + i;
    // Thirds from 0 down to -2, most of which have no exact decimal: file 4 has -4/3, which Line
    // prints as -1.3.
    meta.bias = {-(i % 7), 3};
    // Degrees, minutes and seconds, each as numerator and denominator. The seconds are hundredths
    // below 6000, so they stay under 60: file 200 gives 40, 20 and 1400/100, which is 40.337222
    // degrees.
    meta.latitude = {40 + i % 10, 1, i % 60, 1, (i * 37) % 6000, 100};
    meta.altitude = {1000 + i, 10};
    // Number 25 appears twice to give each file two keywords. Their order counts, because Line
    // joins them as they come.
    meta.iptc = {{5, "Bild " + QByteArray::number(i)},
                 {25, "Berge"},
                 {25, "Ort" + QByteArray::number(i % 50)},
                 {90, "Stadt " + QByteArray::number(i % 40)},
                 {120, "Beschreibung " + QByteArray::number(i)}};
    return meta;
}

// The one format in which all sides are compared as text, so exiv2_metadata_read has to print
// exactly the same. The fixed precision absorbs the last digits in which floating-point results
// may differ. Day is a T_ODate day number and minutes count from midnight: 195 becomes 03:15.
// Seconds are not compared.
QString Line(const QString& make, const QString& model, int day, int minutes, double exposure, double fNumber,
             qint64 iso, double focal, double bias, double latitude, double longitude, double altitude,
             const QString& city, const QString& title, const QString& caption, const QStringList& keywords) {
    T_ODate date;
    date.SetDayNumber(day);
    return make + u'|' + model + u'|' +
           FormatC("%04d-%02d-%02d %02d:%02d|%.6g|%.6g|%lld|%.6g|%.1f|%.6f|%.6f|%.3f", date.GetYear(),
                   date.GetMonth(), date.GetDay(), minutes / 60, minutes % 60, exposure, fNumber,
                   static_cast<long long>(iso), focal, bias, latitude, longitude, altitude) +
           u'|' + city + u'|' + title + u'|' + caption + u'|' + keywords.join(u',');
}

QString OurLine(const CImgExif& exif, const CImgIptc& iptc) {
    QStringList keywords;
    for (int i = 0; i < iptc.GetKeywordCount(); ++i) keywords << iptc.GetKeyword(i);
    return Line(exif.GetMake(), exif.GetModel(), exif.GetDate(), exif.GetTime(), exif.GetExposureTime(),
                exif.GetFNumber(), exif.GetIso(), exif.GetFocalLength(), exif.GetExposureBias(),
                exif.GetGpsLatitude(), exif.GetGpsLongitude(), exif.GetGpsAltitude(), iptc.GetCity(),
                iptc.GetObjectName(), iptc.GetCaption(), keywords);
}

// Brings one entry of exiftool's JSON into the form of Line. A missing key turns into an empty
// text or zero and so shows up as a difference from our line instead of stopping here.
QString ExiftoolLine(const QJsonObject& o) {
    // Splitting at colons and spaces gives year, month, day, hour, minute and second as parts 0 to
    // 5; value() yields an empty text for a part that is absent.
    const QStringList date = o.value("DateTimeOriginal").toString().split(QRegularExpression("[: ]"));
    T_ODate day;
    day.Set(date.value(0).toInt(), static_cast<qint16>(date.value(1).toInt()),
            static_cast<qint16>(date.value(2).toInt()));
    QStringList keywords;
    const QJsonValue k = o.value("Keywords");
    // exiftool writes several keywords as an array but a single one as a plain value. It also
    // writes texts that look like numbers as JSON numbers, for which QJsonValue::toString() would
    // be empty, hence the way through QVariant.
    if (k.isArray()) {
        for (const QJsonValue& v : k.toArray()) keywords << v.toVariant().toString();
    } else if (!k.isUndefined()) {
        keywords << k.toVariant().toString();
    }
    return Line(o.value("Make").toString(), o.value("Model").toString(), day.GetDayNumber(),
                date.value(3).toInt() * 60 + date.value(4).toInt(), 1 / o.value("ExposureTime").toDouble(),
                o.value("FNumber").toDouble(), o.value("ISO").toInteger(), o.value("FocalLength").toDouble(),
                CImgExif::RoundBias(o.value("ExposureCompensation").toDouble()),
                o.value("GPSLatitude").toDouble(), o.value("GPSLongitude").toDouble(),
                o.value("GPSAltitude").toDouble(), o.value("City").toVariant().toString(),
                o.value("ObjectName").toVariant().toString(),
                o.value("Caption-Abstract").toVariant().toString(), keywords);
}

// Returns 1 so that main can pass it straight on as its exit code.
int Fail(const char* what, int index, const QString& ours, const QString& theirs) {
    std::fprintf(stderr, "%s disagrees on file %d:\n  ours:   %s\n  theirs: %s\n", what, index,
                 qPrintable(ours), qPrintable(theirs));
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    QStringList paths;
    const QImage pixels = test::TestPixels(64, 48);
    for (int i = 0; i < kFiles; ++i) {
        const bool jpeg = i % 4 < 2;
        const QString path = folder.filePath(
            QStringLiteral("IMG_%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(jpeg ? "jpg" : "tif"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(jpeg ? test::BuildCameraJpeg(MetaOf(i), pixels)
                        : test::BuildCameraTiff(MetaOf(i), pixels));
        paths << path;
    }
    const QString listPath = folder.filePath(QStringLiteral("files.txt"));
    QFile list(listPath);
    if (!list.open(QIODevice::WriteOnly)) return 1;
    list.write(paths.join(u'\n').toUtf8() + '\n');
    // Closing flushes the buffered list, which both other programs open by its path.
    list.close();

    // Ours, as the image import reads a file: the adapter loads it, both holders read from the image.
    QStringList ours;
    // The measured time includes creating the adapter and both holders as well as formatting the
    // lines.
    QElapsedTimer timer;
    timer.start();
    CGdPictureImaging imaging;
    CImgExif exif;
    CImgIptc iptc;
    for (const QString& path : paths) {
        const int id = imaging.LoadFromFile(path);
        exif.ReadFromImage(imaging, id);
        iptc.ReadFromImage(imaging, id);
        // Both readers need the loaded image, so it is released only after them; without this
        // every image would stay loaded until the end of the loop.
        imaging.ReleaseImage(id);
        ours << OurLine(exif, iptc);
    }
    const double oursSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;

    QProcess exiv2;
    exiv2.start(QCoreApplication::applicationDirPath() + QStringLiteral("/exiv2_metadata_read"), {listPath});
    // Waits ten minutes at most; waitForFinished also returns false when the program could not be
    // started.
    if (!exiv2.waitForFinished(600000) || exiv2.exitCode() != 0) {
        std::fprintf(stderr, "exiv2_metadata_read failed: %s\n", exiv2.readAllStandardError().constData());
        return 1;
    }
    QStringList exiv2Lines =
        QString::fromUtf8(exiv2.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    // The last line carries the reader's own time in microseconds after a space, so 1500000 means
    // 1.5 s and its process start is not counted. Taking it off leaves one line per file.
    const double exiv2Seconds = exiv2Lines.takeLast().section(u' ', 1).toDouble() / 1e6;

    const QStringList tagArguments = {"-j",
                                      "-n",
                                      "-q",
                                      "-fast2",
                                      "-Make",
                                      "-Model",
                                      "-DateTimeOriginal",
                                      "-ExposureTime",
                                      "-FNumber",
                                      "-ISO",
                                      "-FocalLength",
                                      "-ExposureCompensation",
                                      "-GPSLatitude",
                                      "-GPSLongitude",
                                      "-GPSAltitude",
                                      "-City",
                                      "-ObjectName",
                                      "-Caption-Abstract",
                                      "-Keywords",
                                      "-@",
                                      listPath};
    QProcess exiftool;
    // Unlike the exiv2 time, this one spans the whole process including its start; parsing the
    // JSON comes after the measurement.
    timer.restart();
    exiftool.start(QStringLiteral("exiftool"), tagArguments);
    if (!exiftool.waitForFinished(600000) || exiftool.exitCode() != 0) {
        std::fprintf(stderr, "exiftool failed: %s\n", exiftool.readAllStandardError().constData());
        return 1;
    }
    const double exiftoolSeconds = static_cast<double>(timer.nsecsElapsed()) / 1e9;
    const QJsonArray exiftoolFiles = QJsonDocument::fromJson(exiftool.readAllStandardOutput()).array();

    // Must come before the loop below, which indexes both results up to kFiles.
    if (exiv2Lines.size() != kFiles || exiftoolFiles.size() != kFiles) {
        std::fprintf(stderr, "file counts differ: exiv2 %lld, exiftool %lld\n",
                     static_cast<long long>(exiv2Lines.size()), static_cast<long long>(exiftoolFiles.size()));
        return 1;
    }
    for (int i = 0; i < kFiles; ++i) {
        // exiv2 lines are matched by position, so they must come in the order of the list.
        if (ours[i] != exiv2Lines[i]) return Fail("exiv2", i, ours[i], exiv2Lines[i]);
        const QJsonObject entry = exiftoolFiles[i].toObject();
        // exiftool entries are matched by their path instead, so their order does not matter, but
        // SourceFile must equal the listed path exactly.
        const int index = paths.indexOf(entry.value("SourceFile").toString());
        if (index < 0) return Fail("exiftool", i, QString(), entry.value("SourceFile").toString());
        const QString theirs = ExiftoolLine(entry);
        if (ours[index] != theirs) return Fail("exiftool", index, ours[index], theirs);
    }
    std::printf("%d files: ours %.3f s, exiv2 %.3f s, exiftool %.3f s\n", kFiles, oursSeconds, exiv2Seconds,
                exiftoolSeconds);
    // Below 1 means ours took less time than the other side.
    std::printf("RATIO metadata_read %.3f\n", oursSeconds / exiv2Seconds);
    std::printf("RATIO metadata_read_exiftool %.3f\n", oursSeconds / exiftoolSeconds);
    return 0;
}
