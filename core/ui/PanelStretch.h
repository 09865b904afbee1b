#pragma once
#include <QImage>
#include <QRect>

namespace zv::PanelStretch {

// A panel image widened or narrowed by repeating one middle column, its columns within the margin of each
// side kept as they are: a frame drawn the same along its middle, as a line edit's, at another width.
constexpr int kMargin = 8;

// Whether image is wide enough to stretch and every column between its margins equals the first of them.
bool HasPlainMiddle(const QImage& image);
// Whether the pixels of device at place are image stretched to place's width (at image's height).
bool IsStretchOf(const QImage& image, const QImage& device, const QRect& place);
// image stretched to width; width is at least two margins and a column.
QImage Stretched(const QImage& image, int width);

}  // namespace zv::PanelStretch
