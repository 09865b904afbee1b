#pragma once
#include <QImage>
#include <QSize>
#include <QString>

namespace zv {

// The most memory one decoded picture may take, in MB. Well above what cameras and scanners deliver (a
// 100-megapixel scan at 16 bits a channel takes 800 MB), yet a forged header cannot make a reader take
// all memory. Qt's own default of 128 MB refuses ordinary large PNG and TIFF files.
inline constexpr int kImageMemoryLimitMb = 1024;

// Gives Qt's image readers that limit. Every reader of picture files calls it before reading; it acts
// once per process.
void ApplyImageMemoryLimit();
// The bytes a decoded picture of that size takes in the format (4 a pixel when the format is unknown).
qint64 DecodedBytes(QSize size, QImage::Format format);
// Why the file's picture is not read for its size, for the user; empty when it fits the limit or its
// header cannot be read.
QString TooLargeReason(const QString& path);

}  // namespace zv
