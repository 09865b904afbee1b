/*
 * Hands Qt the memory limit for decoding and, from a picture's header alone, works out whether it
 * exceeds that limit.
 */
#include "ImageLimits.h"

#include <QImageReader>
#include <mutex>

#include "CStringTable.h"
#include "SharedStringIds.h"

namespace zv {

void ApplyImageMemoryLimit() {
    static std::once_flag once;
    std::call_once(once, [] { QImageReader::setAllocationLimit(kImageMemoryLimitMb); });
}

qint64 DecodedBytes(QSize size, QImage::Format format) {
    if (size.isEmpty()) return 0;
    const int depth = format == QImage::Format_Invalid ? 32 : QImage::toPixelFormat(format).bitsPerPixel();
    // Rounds up to whole bytes: 3 x 3 pixels at 1 bit are 9 bits, so 2 bytes.
    return (static_cast<qint64>(size.width()) * size.height() * depth + 7) / 8;
}

QString TooLargeReason(const QString& path) {
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    const QSize size = reader.size();
    constexpr qint64 kMb = qint64{1024} * 1024;
    const qint64 bytes = DecodedBytes(size, reader.imageFormat());
    // An unreadable header counts as 0 bytes and so gives no reason.
    if (bytes <= kImageMemoryLimitMb * kMb) return {};
    return LoadString(shared::Str::ImageTooLarge)
        .arg(size.width())
        .arg(size.height())
        .arg((bytes + kMb - 1) / kMb)
        .arg(kImageMemoryLimitMb);
}

}  // namespace zv
