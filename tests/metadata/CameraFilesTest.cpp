// Camera-like files made by the test builder: exiftool reads back what the builder meant, and our readers
// read the same values, so builder and parser cannot share a mistake.
#include <gtest/gtest.h>

#include <QJsonArray>
#include <functional>

#include "CGdPictureImaging.h"
#include "CameraFiles.h"
#include "MetaFileBuilder.h"
#include "MetaTestSupport.h"
#include "T_ODate.h"

namespace zv::test {
namespace {

// Builds the same camera metadata into JPEG, TIFF and DNG bytes and checks it along three paths:
// exiftool's JSON for a written file, the EXIF and IPTC readers on the bytes in memory, and the
// imaging adapter's tag list for a loaded picture. A case pairs a file name with a byte order and
// a builder. The parameterised tests change nothing in CameraMeta but the byte order, so the
// literals they expect are the builder's defaults. The plain tests at the end use a DNG that does
// develop and check that the pictures still decode.
struct CameraFileCase {
    const char* name;
    bool intel;
    std::function<QByteArray(const CameraMeta&, const QImage&)> build;
};

// gtest finds this by argument-dependent lookup, so it must stay in the namespace of the case
// type; without it a failure would print the raw bytes of the struct.
void PrintTo(const CameraFileCase& c, std::ostream* out) {
    *out << c.name;
}

class CameraFiles : public ::testing::TestWithParam<CameraFileCase> {};

TEST_P(CameraFiles, ExiftoolReadsWhatTheBuilderMeant) {
    CameraMeta meta;
    meta.intel = GetParam().intel;
    const QByteArray bytes = GetParam().build(meta, TestPixels(64, 48));
    const QJsonObject tool = ExifTool(WriteTestFile(QString::fromLatin1(GetParam().name), bytes));

    // The maker's blob is ours: exiftool knows no such maker.
    const QString warning = tool.value("Warning").toString();
    EXPECT_TRUE(warning.isEmpty() || warning == "[minor] Unrecognized MakerNotes") << warning.toStdString();
    EXPECT_EQ(tool.value("Make").toString(), "Acme Optical");
    EXPECT_EQ(tool.value("Model").toString(), "Acme Z7");
    EXPECT_EQ(tool.value("ImageDescription").toString(), QString::fromUtf8("Grüße vom See"));
    EXPECT_EQ(tool.value("Copyright").toString(), "(c) Anna Muster");
    EXPECT_EQ(tool.value("ModifyDate").toString(), "2017:10:28 08:00:00");
    EXPECT_EQ(tool.value("DateTimeOriginal").toString(), "2017:10:27 10:19:54");
    EXPECT_EQ(tool.value("Orientation").toInt(), 1);
    // exiftool reports seconds, 1/250 = 0.004; our reader keeps the reciprocal, 250, for the same
    // tag.
    EXPECT_DOUBLE_EQ(tool.value("ExposureTime").toDouble(), 0.004);
    EXPECT_DOUBLE_EQ(tool.value("FNumber").toDouble(), 5.6);
    EXPECT_EQ(tool.value("ISO").toInt(), 200);
    EXPECT_EQ(tool.value("ExposureProgram").toInt(), 3);
    // The stored fraction comes back unrounded here, while GetExposureBias gives -0.7 for it.
    EXPECT_NEAR(tool.value("ExposureCompensation").toDouble(), -2.0 / 3, 1e-9);
    EXPECT_DOUBLE_EQ(tool.value("FocalLength").toDouble(), 50.5);
    EXPECT_EQ(tool.value("GPSLatitudeRef").toString(), "N");
    EXPECT_NEAR(tool.value("GPSLatitude").toDouble(), 48 + 8 / 60.0 + 30 / 3600.0, 1e-9);
    EXPECT_NEAR(tool.value("GPSLongitude").toDouble(), 11 + 34 / 60.0 + 12 / 3600.0, 1e-9);
    EXPECT_EQ(tool.value("GPSAltitudeRef").toInt(), 1);
    // Just the magnitude is compared: the side of sea level is checked through the reference
    // above, so a signed or an unsigned value from exiftool both pass.
    EXPECT_NEAR(std::abs(tool.value("GPSAltitude").toDouble()), 123.4, 1e-9);
    EXPECT_EQ(tool.value("GPSTimeStamp").toString(), "10:19:54");
    EXPECT_EQ(tool.value("GPSDateStamp").toString(), "2017:10:27");
    EXPECT_EQ(tool.value("ObjectName").toString(), "Seeblick");
    EXPECT_EQ(tool.value("Keywords").toArray(), QJsonArray({"Berge", "See"}));
    EXPECT_EQ(tool.value("City").toString(), QString::fromUtf8("Zürich"));
    EXPECT_EQ(tool.value("Country-PrimaryLocationName").toString(), "Schweiz");
    EXPECT_EQ(tool.value("Caption-Abstract").toString(), "Abend am See");
}

// Takes the same bytes without a file on disk and expects the values in the readers' own units,
// which differ from exiftool's for times, exposure and altitude.
TEST_P(CameraFiles, ReadersTakeTheCameraValues) {
    CameraMeta meta;
    meta.intel = GetParam().intel;
    const QByteArray bytes = GetParam().build(meta, TestPixels(64, 48));
    const CImgExif exif = ExifOf(bytes);
    EXPECT_EQ(exif.GetMake(), "Acme Optical");
    EXPECT_EQ(exif.GetModel(), "Acme Z7");
    EXPECT_EQ(exif.GetImageDescription(), QString::fromUtf8("Grüße vom See"));
    EXPECT_EQ(exif.GetCopyright(), "(c) Anna Muster");
    // The capture date, 27 October, wins over the ModifyDate of 28 October that the same file
    // holds.
    EXPECT_EQ(exif.GetDate(), DayNumber(2017, 10, 27));
    // Minutes since midnight: 10 * 60 + 19 = 619, the 54 seconds are dropped.
    EXPECT_EQ(exif.GetTime(), 619);
    EXPECT_DOUBLE_EQ(exif.GetExposureTime(), 250);
    EXPECT_DOUBLE_EQ(exif.GetFNumber(), 5.6);
    EXPECT_EQ(exif.GetIso(), 200);
    EXPECT_EQ(exif.GetExposureProgramText(), "Aperture priority");
    EXPECT_NEAR(exif.GetExposureBias(), -0.7, 1e-12);
    EXPECT_DOUBLE_EQ(exif.GetMaxAperture(), 3.0);
    EXPECT_DOUBLE_EQ(exif.GetFocalLength(), 50.5);
    EXPECT_NEAR(exif.GetGpsLatitude(), 48.141666666666666, 1e-12);
    // 11 degrees, 34 minutes and 12 seconds: 11 + 0.566667 + 0.003333 = 11.57.
    EXPECT_NEAR(exif.GetGpsLongitude(), 11.57, 1e-12);
    // Altitude reference 1 means below sea level, and the reader folds it into the sign.
    EXPECT_DOUBLE_EQ(exif.GetGpsAltitude(), -123.4);
    // The GPS time counts seconds (37194), unlike GetTime, which counts minutes.
    EXPECT_EQ(exif.GetGpsTime(), 10 * 3600 + 19 * 60 + 54);
    EXPECT_EQ(exif.GetGpsDate(), DayNumber(2017, 10, 27));

    const CImgIptc iptc = IptcOf(bytes);
    EXPECT_EQ(iptc.GetObjectName(), "Seeblick");
    EXPECT_EQ(iptc.GetKeywordCount(), 2);
    // Keywords are indexed from 0, so 1 is the second one.
    EXPECT_EQ(iptc.GetKeyword(1), "See");
    EXPECT_EQ(iptc.GetByline(), "Anna Muster");
    EXPECT_EQ(iptc.GetCity(), QString::fromUtf8("Zürich"));
    EXPECT_EQ(iptc.GetProvinceState(), QString::fromUtf8("Zürich"));
    EXPECT_EQ(iptc.GetCountry(), "Schweiz");
    EXPECT_EQ(iptc.GetCopyrightNotice(), "(c) Anna");
    EXPECT_EQ(iptc.GetCaption(), "Abend am See");
}

// gtest joins suites and instantiations when it starts, so the TEST_P further down runs with these
// cases too.
INSTANTIATE_TEST_SUITE_P(Formats, CameraFiles,
                         ::testing::Values(CameraFileCase{"camera_ii.jpg", true, BuildCameraJpeg},
                                           CameraFileCase{"camera_mm.jpg", false, BuildCameraJpeg},
                                           CameraFileCase{"camera_ii.tif", true, BuildCameraTiff},
                                           CameraFileCase{"camera_mm.tif", false, BuildCameraTiff},
                                           CameraFileCase{"camera.dng", true, BuildCameraDng}),
                         [](const auto& info) {
                             // A test name may hold letters, digits and underscores but no dot:
                             // "camera_ii.jpg" becomes "camera_ii_jpg".
                             QString name = QString::fromLatin1(info.param.name);
                             return name.replace(u'.', u'_').toStdString();
                         });

TEST_P(CameraFiles, TheAdapterEnumeratesTheTagsOfALoadedImage) {
    CameraMeta meta;
    meta.intel = GetParam().intel;
    const QString path =
        WriteTestFile(QString::fromLatin1(GetParam().name), GetParam().build(meta, TestPixels(64, 48)));
    CGdPictureImaging imaging;
    const int id = imaging.LoadFromFile(path);
    if (QString::fromLatin1(GetParam().name).endsWith(".dng")) {
        // libraw develops only raw sensor data, not the builder's RGB strip: the DNG is no image here.
        EXPECT_EQ(id, 0);
        // The checks below need a loaded image, so this case ends here; the developed DNG has a
        // test of its own.
        return;
    }
    ASSERT_NE(id, 0);
    EXPECT_GT(imaging.GetExifTagCount(id), 20);
    int description = 0;
    // Tag indexes run from 1 to the count, which leaves 0 free to mean that tag 270, the image
    // description, was not found.
    for (int i = 1; i <= imaging.GetExifTagCount(id); ++i) {
        if (imaging.GetExifTagId(id, i) == 270) description = i;
    }
    ASSERT_GT(description, 0);
    EXPECT_EQ(imaging.GetExifTagValueString(id, description), QString::fromUtf8("Grüße vom See"));
    EXPECT_EQ(imaging.GetIptcTagCount(id), 10);
    CImgExif exif;
    CImgIptc iptc;
    EXPECT_EQ(exif.ReadFromImage(imaging, id), 0);
    EXPECT_EQ(iptc.ReadFromImage(imaging, id), 0);
    EXPECT_EQ(exif.GetModel(), "Acme Z7");
    EXPECT_DOUBLE_EQ(exif.GetGpsAltitude(), -123.4);
    EXPECT_EQ(iptc.GetCity(), QString::fromUtf8("Zürich"));
    // A released image, or one made in memory, has no tags; reading it empties the holders.
    imaging.ReleaseImage(id);
    EXPECT_EQ(imaging.GetExifTagCount(id), 0);
    EXPECT_EQ(imaging.GetIptcTagValueString(id, 1), "");
    // The holder still has "Acme Z7" from the read above, so an absent model proves that this read
    // cleared it.
    exif.ReadFromImage(imaging, id);
    EXPECT_FALSE(exif.HasModel());
    const int created = imaging.CreateNewImage(8, 8, 8, 0xFF000000);
    EXPECT_EQ(imaging.GetExifTagCount(created), 0);
    iptc.ReadFromImage(imaging, created);
    EXPECT_FALSE(iptc.HasCity());
}

// Here the DNG holds data that libraw can develop, so the load succeeds and its tags can be
// listed. The 6 given to the builder must come back as the text of tag 274, the orientation.
TEST(CameraFilesQt, TheAdapterEnumeratesTheTagsOfADevelopedDng) {
    const QString path = WriteTestFile("developed.dng", CameraDng(QuarterPicture(32, 24), 6));
    CGdPictureImaging imaging;
    const int id = imaging.LoadFromFile(path);
    ASSERT_NE(id, 0);
    bool orientation = false;
    for (int i = 1; i <= imaging.GetExifTagCount(id); ++i) {
        if (imaging.GetExifTagId(id, i) == 274) orientation = imaging.GetExifTagValueString(id, i) == "6";
    }
    EXPECT_TRUE(orientation);
}

// Embedding the metadata must leave a file that Qt's own decoders accept.
TEST(CameraFilesQt, JpegAndTiffPixelsStayReadable) {
    CameraMeta meta;
    // The temporary list lives until the loop ends, so binding references to its elements is
    // valid.
    for (const QByteArray& bytes :
         {BuildCameraJpeg(meta, TestPixels(64, 48)), BuildCameraTiff(meta, TestPixels(64, 48))}) {
        QImage image;
        ASSERT_TRUE(image.loadFromData(bytes));
        EXPECT_EQ(image.size(), QSize(64, 48));
    }
}

}  // namespace
}  // namespace zv::test
