#include "StyleImages.h"

#include <QDateTime>
#include <QFileInfo>
#include <QImageReader>
#include <QPixmap>
#include <QPixmapCache>

namespace zv {
namespace {

// Qt's text for a number in a pixmap key: each byte in memory order, low digit first.
template <typename T>
QString KeyHex(T value) {
    static const char kDigits[] = "0123456789abcdef";
    QString text;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
    for (size_t i = 0; i < sizeof(T); ++i) {
        text += QLatin1Char(kDigits[bytes[i] & 0xf]);
        text += QLatin1Char(kDigits[bytes[i] >> 4]);
    }
    return text;
}

// The key under which QPixmap(path) caches the file it read.
QString PixmapFileKey(const QString& path) {
    const QFileInfo info(path);
    constexpr uint kPixmapType = 0;
    return QStringLiteral("qt_pixmap") + info.absoluteFilePath() +
           KeyHex<uint>(static_cast<uint>(info.lastModified().toSecsSinceEpoch())) +
           KeyHex<quint64>(static_cast<quint64>(info.size())) + KeyHex<uint>(kPixmapType);
}

}  // namespace

void PreloadStyleImages() {
    const QString path = QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");
    const QString key = PixmapFileKey(path);
    QPixmap cached;
    if (QPixmapCache::find(key, &cached)) return;
    QImageReader reader(path, "png");
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    if (!image.isNull()) QPixmapCache::insert(key, QPixmap::fromImage(image));
}

}  // namespace zv
