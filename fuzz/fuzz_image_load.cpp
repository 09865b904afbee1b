// The imaging adapter on any file: the first byte picks the file name's extension and the operations.
#include <cstdint>

#include "CGdPictureImaging.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {
const char* const kExtensions[] = {"jpg", "png", "bmp", "tif", "gif", "ico",
                                   "pnm", "pmb", "tga", "dng", "nef", "xyz"};
}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t mode = data[0];
    const QString name = QStringLiteral("input.") + QLatin1String(kExtensions[mode % std::size(kExtensions)]);
    const QString path = fuzz::WriteInput(name, data + 1, size - 1);
    CGdPictureImaging imaging;
    const int id = imaging.LoadFromFile(path);
    if (id == 0) return 0;
    const int width = imaging.GetWidth(id);
    const int height = imaging.GetHeight(id);
    if (width <= 0 || height <= 0) __builtin_trap();
    imaging.RotateFlip(id, (mode >> 4) & 7);
    // Small targets only: the reduced decode path and the turn applied after it.
    const bool resized = imaging.Resize(id, 1 + width % 64, 1 + height % 64, 7) == ImagingStatus::Ok;
    const QImage pixels = imaging.CreateGdiPlusBitmap(id);
    if (resized && pixels.isNull()) __builtin_trap();
    if (resized && pixels.size() != QSize(1 + width % 64, 1 + height % 64)) __builtin_trap();
    if (resized) imaging.Sharpen(id);
    imaging.ReleaseImage(id);
    return 0;
}
