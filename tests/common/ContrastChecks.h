#pragma once
#include <QColor>
#include <QImage>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace zv::test {

// The contrast ratio of two colours as the web content accessibility guidelines define it.
inline double Luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
inline double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast that a pixel of the area has with the background: what the eye finds of a frame,
// a mark, a picture or a text line.
inline double StrongestContrast(const QImage& image, const QRect& area, const QColor& background) {
    double best = 1.0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            best = std::max(best, ContrastRatio(image.pixelColor(x, y), background));
    return best;
}

}  // namespace zv::test
