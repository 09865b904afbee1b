#pragma once
#include <QByteArray>
#include <QString>

#include "ZvBinary.h"

namespace zv {

// The text forms of the static web gallery's pages. Whatever a picture's texts hold reaches a page as
// text: never as markup, never as a part of a link other than its own value.

// The text inside an element or a quoted attribute: & < > " ' as character references.
QString GalleryHtmlText(const QString& text);

// One value of a link (a URL parameter or a file reference): UTF-8, every byte other than letters,
// digits and - . _ ~ as %XX (a blank is %20).
QString GalleryUrlText(const QString& text);

// A whole page as the bytes written: ASCII, every other character as a numeric character reference, so
// that the page reads the same whatever encoding a browser or server assumes.
QByteArray GalleryPageBytes(const QString& page);

// Room for the name part of a gallery image: a file name less "s.jpg" or "l.jpg".
inline constexpr int kGalleryStemBytes = 255 - 5;

// The name part of a picture's gallery images ("<stem>s.jpg", "<stem>l.jpg") from its number: a file
// name that stays in "pics" with room for the suffix.
QString GalleryFileStem(const QString& pictureNumber);

// Six hexadecimal digits in capitals, red first, from a colour value (low byte red).
QString GalleryColorHex(ColorRef colour);

}  // namespace zv
