// Writes the seed corpora of the metadata fuzz targets from the test builder's camera-like files.
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include "MetaFileBuilder.h"

using namespace zv::test;

namespace {

// Creates the folder and its parents when missing and overwrites a seed of the same name. A failed
// open or a write that takes fewer bytes than given ends the program through qFatal.
void Write(const QString& folder, const QString& name, const QByteArray& bytes) {
    QDir().mkpath(folder);
    QFile file(folder + u'/' + name);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write seed %s", qPrintable(name));
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 2) qFatal("usage: make_metadata_seeds <folder>");
    const QString root = QString::fromLocal8Bit(argv[1]);
    const QImage pixels = TestPixels(16, 12);
    // Two passes, one per value of the intel flag; the suffix "ii" or "mm" keeps the second pass
    // from overwriting the first.
    for (bool intel : {true, false}) {
        CameraMeta meta;
        meta.intel = intel;
        const QString order = intel ? QStringLiteral("ii") : QStringLiteral("mm");
        Write(root + "/fuzz_jpeg_segments", "camera_" + order + ".jpg", BuildCameraJpeg(meta, pixels));
        Write(root + "/fuzz_jpeg_metadata_copy", "camera_" + order + ".jpg", BuildCameraJpeg(meta, pixels));
        Write(root + "/fuzz_jpeg_metadata_copy", "exif_" + order, BuildExifBlock(meta));
        Write(root + "/fuzz_tiff_ifd", "camera_" + order + ".tif", BuildCameraTiff(meta, pixels));
        Write(root + "/fuzz_tiff_ifd", "exif_" + order, BuildExifBlock(meta));
        // Set after the camera files are built, so those keep the default flag. Thus iim_ii is
        // built with iptcUtf8 false and iim_mm with true.
        meta.iptcUtf8 = !intel;
        Write(root + "/fuzz_iim", "iim_" + order, BuildIim(meta.iptc, meta.iptcUtf8));
    }
    // A fresh CameraMeta, untouched by the loop's settings.
    Write(root + "/fuzz_tiff_ifd", "camera.dng", BuildCameraDng(CameraMeta(), pixels));
    return 0;
}
