#pragma once
#include <QImage>
#include <QStringList>

namespace zv::bench {

// Camera-sized JPEGs of a painted scene (a sky and 400 ellipses), so that both sides of an imaging bench
// decode real JPEG data.
inline constexpr QSize kCameraSize(6000, 4000);

struct CameraJpegStyle {
    bool outlined = false;  // antialiased ellipses with outlines of several widths: finer detail
    bool labelled = false;  // "Bild N" on each picture, so that no two files are the same
    QSize size = kCameraSize;
};

QImage CameraScene(const CameraJpegStyle& style);
// Writes count JPEGs IMG_0000.jpg, IMG_0001.jpg, ... at quality 92 to folder; their paths, or none when one
// cannot be written.
QStringList WriteCameraJpegs(const QString& folder, int count, const CameraJpegStyle& style);

}  // namespace zv::bench
