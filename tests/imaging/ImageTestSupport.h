#pragma once
#include <QByteArray>
#include <QImage>
#include <QString>
#include <vector>

namespace zv::test {

// Rows of letters, "/" between rows; each letter is one pixel whose red value is the letter.
QImage LetterPicture(const QString& rows);
// The letters of a picture made by LetterPicture (after turns and lossless round trips).
QString LetterRows(const QImage& image);
// The eight rotation codes applied to "abc/def".
struct RotationCase {
    int code;
    const char* rows;
};
extern const std::vector<RotationCase> kRotationCases;
// The quantisation tables (DQT segment payloads) of a JPEG.
QByteArray JpegQuantisationTables(const QByteArray& jpeg);
// A PPM in folder whose header claims 20000 x 20000 pixels, far past the memory limit, followed by a few
// bytes: what a forged file looks like. Its path.
QString WriteForgedHeader(const QString& folder);
// The JPEG that Qt's writer makes of image at quality.
QByteArray QtJpeg(const QImage& image, int quality);

}  // namespace zv::test
