#pragma once
#include <QIcon>
#include <QStyle>

namespace zv {

// The style draws every group box from an image file. Reading an image by its name loads every
// image-format plugin first (tens of milliseconds, the first time); this reads that image as the PNG it is
// and puts it where the style looks first, so painting a group box loads no plugin. Main thread only.
void PreloadStyleImages();

// The standard icon that base, a Fusion or Windows style, makes from its image files (the buttons of
// window title bars, the tool bar's extension button), read as the PNGs they are: the style reads them by
// name, which loads every image-format plugin first. A null icon for any other icon, style or direction,
// and while an icon theme may give the style's icons.
QIcon ReadStyleIcon(const QStyle& base, QStyle::StandardPixmap icon, Qt::LayoutDirection direction);
// Whether ReadStyleIcon reads that icon, without reading it.
bool IsReadStyleIcon(const QStyle& base, QStyle::StandardPixmap icon, Qt::LayoutDirection direction);

}  // namespace zv
