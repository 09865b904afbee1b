#pragma once
#include <QImage>

namespace zv {

// The image turned and mirrored by a rotation code (0 to 7, see RotationCode): code / 2 quarter turns
// clockwise, then mirrored left to right when the code is odd, as the imaging component's rotate-flip
// values do. Any other code gives the image unchanged.
QImage RotatedImage(const QImage& image, int rotationCode);

}  // namespace zv
