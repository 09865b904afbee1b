/*
 * Holds a picture that is either known by its header or decoded, and decodes it successfully at
 * most once. Until then RotateFlip only queues its codes and Size works from the stored edges;
 * Resize or Pixels then calls Decode, which reads the file again and applies the queue in order.
 * The file must therefore stay in place until that first decode. Afterwards all operations work on
 * the pixels in memory.
 */
#include "CLazyImage.h"

#include <QImageReader>

#include "ImageLimits.h"
#include "RawDecoder.h"
#include "RotatedImage.h"

namespace zv {
namespace {

// Strongest reduction first, so the first scale that is large enough is also the smallest decode.
constexpr int kJpegScales[] = {8, 4, 2};

// Rounds up for positive values: 1001 / 8 gives 126.
int CeilDiv(int value, int divisor) {
    return (value + divisor - 1) / divisor;
}

// Formats a Qt plugin might offer but that are not read here (DESIGN: unreadable formats are refused).
bool IsRefusedFormat(const QByteArray& format) {
    return format == "psd" || format == "exr" || format == "jp2" || format == "j2k";
}

}  // namespace

std::unique_ptr<CLazyImage> CLazyImage::Open(const QString& path, bool raw) {
    ApplyImageMemoryLimit();
    std::unique_ptr<CLazyImage> image(new CLazyImage);
    image->m_path = path;
    image->m_raw = raw;
    if (raw) {
        image->m_storedSize = ReadRawSize(path);
        if (!image->m_storedSize.isValid()) return nullptr;
        return image;
    }
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead()) return nullptr;
    // Kept so that the later read uses the format found in the content, whatever the file's
    // extension says.
    image->m_format = reader.format();
    if (IsRefusedFormat(image->m_format)) return nullptr;
    image->m_storedSize = reader.size();
    // A format whose header gives no size is decoded at once; a header of no pixels is no picture.
    if (!image->m_storedSize.isValid()) {
        if (!image->Decode(QSize())) return nullptr;
    } else if (image->m_storedSize.isEmpty()) {
        return nullptr;
    }
    return image;
}

CLazyImage::CLazyImage(QImage pixels)
    : m_storedSize(pixels.size()), m_decoded(true), m_pixels(std::move(pixels)) {}

QSize CLazyImage::Size() const {
    if (m_decoded) return m_pixels.size();
    return PendingTurnSwapsEdges() ? m_storedSize.transposed() : m_storedSize;
}

void CLazyImage::RotateFlip(int rotationCode) {
    if (rotationCode < 1 || rotationCode > 7) return;
    if (m_decoded)
        m_pixels = RotatedImage(m_pixels, rotationCode);
    else
        m_pendingCodes.push_back(rotationCode);
}

bool CLazyImage::Resize(const QSize& size, Qt::TransformationMode mode) {
    if (size.isEmpty()) return false;
    // Decode expects its minimum in stored orientation, before the queued turns: a target of 600 x
    // 800 is passed as 800 x 600 when they swap the edges.
    if (!m_decoded && !Decode(PendingTurnSwapsEdges() ? size.transposed() : size)) return false;
    if (m_pixels.size() != size) m_pixels = m_pixels.scaled(size, Qt::IgnoreAspectRatio, mode);
    return !m_pixels.isNull();
}

QImage* CLazyImage::Pixels() {
    if (!m_decoded && !Decode(QSize())) return nullptr;
    return &m_pixels;
}

bool CLazyImage::Decode(const QSize& minimum) {
    QImage pixels = ReadPixels(minimum);
    // Leaves the queue untouched, so a later attempt still applies the turns.
    if (pixels.isNull()) return false;
    for (int code : m_pendingCodes) pixels = RotatedImage(pixels, code);
    m_pendingCodes.clear();
    m_pixels = std::move(pixels);
    m_decoded = true;
    return true;
}

QImage CLazyImage::ReadPixels(const QSize& minimum) const {
    QImage pixels = m_raw ? ReadRawPixels(minimum) : ReadQtPixels(minimum);
    if (pixels.isNull()) return {};
    // Callers get one of two 32-bit layouts, whatever the decoder delivered.
    if (pixels.format() != QImage::Format_RGB32 && pixels.format() != QImage::Format_ARGB32)
        pixels =
            pixels.convertToFormat(pixels.hasAlphaChannel() ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    return pixels;
}

QImage CLazyImage::ReadRawPixels(const QSize& minimum) const {
    // A stored 6000 x 4000 is read at half size for targets up to 3000 x 2000; an invalid minimum
    // asks for full size.
    const bool half = minimum.isValid() && minimum.width() <= m_storedSize.width() / 2 &&
                      minimum.height() <= m_storedSize.height() / 2;
    return DecodeRaw(m_path, half);
}

QImage CLazyImage::ReadQtPixels(const QSize& minimum) const {
    QImageReader reader(m_path, m_format);
    reader.setAutoTransform(false);
    if (minimum.isValid() && m_format == "jpeg" && m_storedSize.isValid()) {
        for (int scale : kJpegScales) {
            // For 4000 x 3000 and a minimum of 900 x 675, an eighth (500 x 375) is too small and a
            // quarter (1000 x 750) is taken. If no scale is enough, the picture is read at full
            // size.
            const QSize reduced(CeilDiv(m_storedSize.width(), scale), CeilDiv(m_storedSize.height(), scale));
            if (reduced.width() >= minimum.width() && reduced.height() >= minimum.height()) {
                reader.setScaledSize(reduced);
                break;
            }
        }
    }
    return reader.read();
}

bool CLazyImage::PendingTurnSwapsEdges() const {
    bool swapped = false;
    for (int code : m_pendingCodes)
        if ((code / 2) % 2 != 0) swapped = !swapped;
    return swapped;
}

}  // namespace zv
