/*
 * Paints a picture with QPainter and saves it as numbered JPEGs for the imaging benches.
 * WriteCameraJpegs paints the scene once through CameraScene and writes that one image again and
 * again, relabelling it between writes when the style asks for it.
 */
#include "CameraJpegs.h"

#include <QImageWriter>
#include <QPainter>
#include <cstdio>

namespace zv::bench {

QImage CameraScene(const CameraJpegStyle& style) {
    const QSize size = style.size;
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, size.height());
    sky.setColorAt(0, QColor(60, 110, 190));
    sky.setColorAt(1, QColor(230, 200, 160));
    painter.fillRect(image.rect(), sky);
    if (style.outlined) painter.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 120 + i % 120, 90 + (i * 13) % 160));
        if (style.outlined) painter.setPen(QPen(Qt::black, 1 + i % 5));
        // The large factors scatter the centres without a random generator, so each run paints the
        // same scene. At 6000 x 4000, i = 1 gives centre (1919, 729) with radii 51 and 32.
        painter.drawEllipse(QPoint((i * 7919) % size.width(), (i * 104729) % size.height()),
                            20 + (i * 31) % 300, 15 + (i * 17) % 200);
    }
    return image;
}

QStringList WriteCameraJpegs(const QString& folder, int count, const CameraJpegStyle& style) {
    QImage scene = CameraScene(style);
    QStringList files;
    for (int i = 0; i < count; ++i) {
        if (style.labelled) {
            // The white box covers the previous number, as the scene is reused. The painter ends
            // with this block, before the writer reads the image.
            QPainter painter(&scene);
            painter.fillRect(QRect(100, 100, 1600, 300), Qt::white);
            painter.setPen(Qt::black);
            QFont font;
            font.setPixelSize(240);
            painter.setFont(font);
            painter.drawText(QRect(100, 100, 1600, 300), Qt::AlignCenter, QStringLiteral("Bild %1").arg(i));
        }
        const QString path = QStringLiteral("%1/IMG_%2.jpg").arg(folder).arg(i, 4, 10, QLatin1Char('0'));
        QImageWriter writer(path, "jpeg");
        writer.setQuality(92);
        if (!writer.write(scene)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            // Files written before the failure stay in the folder.
            return {};
        }
        files << path;
    }
    return files;
}

}  // namespace zv::bench
