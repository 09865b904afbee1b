#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace zv {

// Camera raw files through libraw, never turned by the camera's orientation.

// The size of the developed picture as stored; an invalid size when libraw cannot open the file.
QSize ReadRawSize(const QString& path);

// The developed picture (8-bit RGB); with halfSize, at half width and height (faster). Null on failure.
QImage DecodeRaw(const QString& path, bool halfSize);

}  // namespace zv
