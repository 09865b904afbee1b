/*
 * Turns texts, link values, colours and whole pages into the forms the gallery pages need. Values
 * are escaped first, while the page is put together, and GalleryPageBytes comes last: it leaves
 * ASCII markup untouched and so cannot make up for a value that was not escaped.
 */
#include "GalleryText.h"

#include <QUrl>

#include "SafeFileName.h"

namespace zv {

// Apply once per value: a second pass would turn "&lt;" into "&amp;lt;".
QString GalleryHtmlText(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                result += QLatin1String("&amp;");
                break;
            case '<':
                result += QLatin1String("&lt;");
                break;
            case '>':
                result += QLatin1String("&gt;");
                break;
            case '"':
                result += QLatin1String("&quot;");
                break;
            case '\'':
                result += QLatin1String("&#39;");
                break;
            default:
                result += c;
        }
    }
    return result;
}

QString GalleryUrlText(const QString& text) {
    return QString::fromLatin1(QUrl::toPercentEncoding(text));
}

QByteArray GalleryPageBytes(const QString& page) {
    QByteArray bytes;
    bytes.reserve(page.size());
    // UCS-4 joins surrogate pairs, so a character beyond the 16-bit range becomes one reference:
    // U+1F600 gives "&#128512;", and "ü" gives "&#252;".
    for (const char32_t c : page.toUcs4()) {
        if (c < 0x80) {
            bytes += static_cast<char>(c);
        } else {
            bytes += "&#";
            bytes += QByteArray::number(static_cast<quint32>(c));
            bytes += ';';
        }
    }
    return bytes;
}

QString GalleryFileStem(const QString& pictureNumber) {
    return SafeFileName(pictureNumber, kGalleryStemBytes);
}

// For 0x00336699 the low byte 99 comes first, which gives "996633". The top byte is ignored, and
// each part is padded to two digits.
QString GalleryColorHex(ColorRef colour) {
    return QStringLiteral("%1%2%3")
        .arg(colour & 0xFFU, 2, 16, QLatin1Char('0'))
        .arg((colour >> 8) & 0xFFU, 2, 16, QLatin1Char('0'))
        .arg((colour >> 16) & 0xFFU, 2, 16, QLatin1Char('0'))
        .toUpper();
}

}  // namespace zv
