#include "RawDecoder.h"

#include <libraw.h>
#include <QFile>
#include <memory>

namespace zv {
namespace {

struct ProcessedImageDeleter {
    void operator()(libraw_processed_image_t* image) const { LibRaw::dcraw_clear_mem(image); }
};

// Opened with the camera's flip off, so the picture keeps the orientation it was stored in.
std::unique_ptr<LibRaw> OpenRaw(const QString& path) {
    auto raw = std::make_unique<LibRaw>(LIBRAW_OPTIONS_NONE);
    raw->imgdata.params.user_flip = 0;
    if (raw->open_file(QFile::encodeName(path).constData()) != LIBRAW_SUCCESS) return nullptr;
    return raw;
}

}  // namespace

QSize ReadRawSize(const QString& path) {
    const std::unique_ptr<LibRaw> raw = OpenRaw(path);
    if (!raw) return {};
    const QSize size(raw->imgdata.sizes.width, raw->imgdata.sizes.height);
    return size.isEmpty() ? QSize() : size;
}

QImage DecodeRaw(const QString& path, bool halfSize) {
    const std::unique_ptr<LibRaw> raw = OpenRaw(path);
    if (!raw) return {};
    raw->imgdata.params.half_size = halfSize ? 1 : 0;
    raw->imgdata.params.use_camera_wb = 1;
    raw->imgdata.params.output_bps = 8;
    if (raw->unpack() != LIBRAW_SUCCESS || raw->dcraw_process() != LIBRAW_SUCCESS) return {};
    int error = LIBRAW_SUCCESS;
    const std::unique_ptr<libraw_processed_image_t, ProcessedImageDeleter> developed(
        raw->dcraw_make_mem_image(&error));
    if (!developed || error != LIBRAW_SUCCESS || developed->type != LIBRAW_IMAGE_BITMAP ||
        developed->colors != 3 || developed->bits != 8)
        return {};
    QImage image(developed->width, developed->height, QImage::Format_RGB888);
    if (image.isNull()) return {};
    const qsizetype rowBytes = qsizetype(developed->width) * 3;
    for (int y = 0; y < image.height(); ++y)
        memcpy(image.scanLine(y), developed->data + rowBytes * y, size_t(rowBytes));
    return image;
}

}  // namespace zv
