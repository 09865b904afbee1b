/*
 * Makes the small pictures and files that the imaging tests compare. LetterPicture and LetterRows
 * are opposites, so the effect of a turn can be compared as text, and the quantisation tables of a
 * JPEG serve as a fingerprint of the quality it was written with.
 */
#include "ImageTestSupport.h"

#include <QBuffer>
#include <QImageWriter>
#include <QStringList>

#include "TestFiles.h"

namespace zv::test {

// A code is twice the number of clockwise quarter turns, plus 1 for a left-right mirroring after
// the turn. Code 3 turns abc/def into da/eb/fc and mirrors that to ad/be/cf.
const std::vector<RotationCase> kRotationCases = {
    {0, "abc/def"}, {1, "cba/fed"}, {2, "da/eb/fc"}, {3, "ad/be/cf"},
    {4, "fed/cba"}, {5, "def/abc"}, {6, "cf/be/ad"}, {7, "fc/eb/da"},
};

QImage LetterPicture(const QString& rows) {
    const QStringList lines = rows.split(QLatin1Char('/'));
    // The first row sets the width, so no later row may be shorter.
    QImage image(int(lines.front().size()), int(lines.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) image.setPixel(x, y, qRgb(lines[y][x].unicode(), 0, 0));
    return image;
}

QString LetterRows(const QImage& image) {
    QStringList lines;
    for (int y = 0; y < image.height(); ++y) {
        QString line;
        for (int x = 0; x < image.width(); ++x) line += QChar(qRed(image.pixel(x, y)));
        lines << line;
    }
    return lines.join(QLatin1Char('/'));
}

QByteArray JpegQuantisationTables(const QByteArray& jpeg) {
    QByteArray tables;
    qsizetype at = 2;
    while (at + 4 <= jpeg.size() && uchar(jpeg[at]) == 0xFF) {
        const uchar marker = uchar(jpeg[at + 1]);
        // The big-endian length counts its own two bytes but not the marker: at 67, the payload is
        // 65 bytes from at + 4 and the next segment starts at + 69.
        const int length = (uchar(jpeg[at + 2]) << 8) | uchar(jpeg[at + 3]);
        if (marker == 0xDB) tables += jpeg.mid(at + 4, length - 2);
        // Compressed image data follows the scan header and is not made up of segments.
        if (marker == 0xDA) break;
        at += 2 + length;
    }
    return tables;
}

QByteArray QtJpeg(const QImage& image, int quality) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(quality);
    writer.write(image);
    return bytes;
}

QString WriteForgedHeader(const QString& folder) {
    const QString path = folder + QStringLiteral("/forged.ppm");
    WriteFile(path, QByteArray("P6\n20000 20000\n255\n") + QByteArray(64, '\x7f'));
    return path;
}

}  // namespace zv::test
