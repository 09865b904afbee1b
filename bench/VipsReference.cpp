/*
 * Runs vipsthumbnail as the reference for thumbnail making and checks that its pictures match
 * ours. AgreeAll pairs the two results of each source by name, and Agree compares one pair, first
 * by size and then by mean colour difference.
 */
#include "VipsReference.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <cmath>
#include <cstdio>

namespace zv::bench {

double Vips(const QStringList& files, const QString& target, int edge, int quality) {
    QElapsedTimer timer;
    // Started before the process, so the tool's start-up counts in its time.
    timer.start();
    QProcess vips;
    // The tool itself replaces %s with each source's base name. Only the literal goes through
    // arg(), so a percent sign in target is left alone.
    QStringList arguments = {QStringLiteral("--size"), QString::number(edge), QStringLiteral("--no-rotate"),
                             QStringLiteral("-o"), target + QStringLiteral("/%s.jpg[Q=%1]").arg(quality)};
    arguments << files;
    vips.start(QStringLiteral("vipsthumbnail"), arguments);
    // The wait also returns false when the tool could not be started.
    if (!vips.waitForFinished(-1) || vips.exitCode() != 0) {
        std::fprintf(stderr, "vipsthumbnail failed: %s\n", vips.readAllStandardError().constData());
        return -1;
    }
    return timer.elapsed() / 1000.0;
}

bool Agree(const QString& ours, const QString& reference) {
    const QImage a(ours);
    const QImage b(reference);
    // One pixel of difference is allowed for rounding of the shorter edge. A picture that cannot
    // be loaded ends here as well.
    if (a.isNull() || b.isNull() || std::abs(a.width() - b.width()) > 1 ||
        std::abs(a.height() - b.height()) > 1) {
        std::fprintf(stderr, "sizes differ: %s\n", qPrintable(ours));
        return false;
    }
    // Shrinking both to the same small size evens out differences of resampling and JPEG coding
    // and lets the pixels be compared one to one.
    const QImage sa = a.scaled(64, 43, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QImage sb = b.scaled(64, 43, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < sa.height(); ++y) {
        for (int x = 0; x < sa.width(); ++x) {
            const QRgb p = sa.pixel(x, y);
            const QRgb q = sb.pixel(x, y);
            difference +=
                std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
        }
    }
    // The mean difference per colour channel, on a scale of 0 to 255. At 64 x 43 there are 8,256
    // channel values, so a sum above 49,536 fails.
    difference /= 3.0 * sa.width() * sa.height();
    if (difference > 6.0) {
        std::fprintf(stderr, "pictures differ by %.1f on average: %s\n", difference, qPrintable(ours));
        return false;
    }
    return true;
}

bool AgreeAll(const QStringList& files, const QString& ours, const QString& reference) {
    for (const QString& file : files) {
        const QFileInfo source(file);
        // Ours keeps the source's full name, the reference swaps the last extension: for "a.b.png"
        // they are "a.b.png" and "a.b.jpg".
        if (!Agree(ours + QLatin1Char('/') + source.fileName(),
                   reference + QLatin1Char('/') + source.completeBaseName() + QStringLiteral(".jpg"))) {
            std::fprintf(stderr, "the copies of %s disagree\n", qPrintable(file));
            return false;
        }
    }
    return true;
}

}  // namespace zv::bench
