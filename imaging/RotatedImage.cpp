/*
 * Turns an image first and mirrors it afterwards; code 3, for example, gives one quarter turn (3 /
 * 2) and then a mirroring.
 */
#include "RotatedImage.h"

#include <QTransform>

namespace zv {

QImage RotatedImage(const QImage& image, int rotationCode) {
    if (rotationCode < 1 || rotationCode > 7) return image;
    QImage result = image;
    const int turns = rotationCode / 2;
    if (turns != 0) result = result.transformed(QTransform().rotate(90.0 * turns));
    if (rotationCode % 2 != 0) result = result.mirrored(true, false);
    return result;
}

}  // namespace zv
