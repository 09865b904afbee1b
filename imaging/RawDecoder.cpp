/*
 * Develops camera raw files into RGB images through a libraw that is loaded at run time. Both
 * public functions go through OpenRaw, which fetches the shared function table and returns an
 * owning handle that closes itself. Reading the size stops after opening, while decoding goes on
 * to unpack, process and copy the pixels out. Each failed step ends in an empty result.
 */
#include "RawDecoder.h"

#include <dlfcn.h>
#include <libraw.h>

#include <QFile>
#include <memory>
#include <mutex>

#include "LibrarySymbols.h"

namespace zv {
namespace {

#define ZV_STRINGIFY(x) #x
// The detour through a second macro lets the version expand before # turns it into text; used
// directly, ZV_STRINGIFY would yield the macro's name. Taking the number from the header keeps the
// loaded library in step with the struct layouts compiled in here.
#define ZV_SONAME(version) "libraw_r.so." ZV_STRINGIFY(version)

// libraw, loaded at the first camera raw file instead of with the program (with its colour-management and
// OpenMP libraries, which every start would otherwise load); null when it cannot be loaded.
struct CRawLibrary {
    // decltype takes the signatures from the header without calling the functions, so nothing here
    // needs linking against libraw.
    decltype(&::libraw_init) init = nullptr;
    decltype(&::libraw_open_file) openFile = nullptr;
    decltype(&::libraw_unpack) unpack = nullptr;
    decltype(&::libraw_dcraw_process) process = nullptr;
    decltype(&::libraw_dcraw_make_mem_image) makeMemImage = nullptr;
    decltype(&::libraw_dcraw_clear_mem) clearMem = nullptr;
    decltype(&::libraw_close) close = nullptr;
};

const CRawLibrary* RawLibrary() {
    static CRawLibrary library;
    static bool complete = false;
    static std::once_flag once;
    // Runs once even when several threads ask together. A failure is remembered too and not tried
    // again, and the handle is never closed, because the pointers must stay valid.
    std::call_once(once, [] {
        void* handle = ::dlopen(ZV_SONAME(LIBRAW_SHLIB_CURRENT), RTLD_NOW | RTLD_LOCAL);
        complete = handle != nullptr && ResolveSymbol(handle, "libraw_init", library.init) &&
                   ResolveSymbol(handle, "libraw_open_file", library.openFile) &&
                   ResolveSymbol(handle, "libraw_unpack", library.unpack) &&
                   ResolveSymbol(handle, "libraw_dcraw_process", library.process) &&
                   ResolveSymbol(handle, "libraw_dcraw_make_mem_image", library.makeMemImage) &&
                   ResolveSymbol(handle, "libraw_dcraw_clear_mem", library.clearMem) &&
                   ResolveSymbol(handle, "libraw_close", library.close);
    });
    // One unresolved function is enough to withhold the whole table, so callers need not check
    // single pointers.
    return complete ? &library : nullptr;
}

struct CRawCloser {
    // May be null only beside a null handle: unique_ptr does not call its deleter then.
    const CRawLibrary* library;
    void operator()(libraw_data_t* raw) const { library->close(raw); }
};
using RawPtr = std::unique_ptr<libraw_data_t, CRawCloser>;

// Opened with the camera's flip off, so the picture keeps the orientation it was stored in.
RawPtr OpenRaw(const QString& path) {
    const CRawLibrary* library = RawLibrary();
    if (library == nullptr) return RawPtr(nullptr, CRawCloser{library});
    RawPtr raw(library->init(LIBRAW_OPTIONS_NONE), CRawCloser{library});
    if (!raw) return raw;
    raw->params.user_flip = 0;
    if (library->openFile(raw.get(), QFile::encodeName(path).constData()) != LIBRAW_SUCCESS) raw.reset();
    return raw;
}

}  // namespace

QSize ReadRawSize(const QString& path) {
    const RawPtr raw = OpenRaw(path);
    if (!raw) return {};
    // Opening has already filled in the sizes, so no pixel data is unpacked.
    const QSize size(raw->sizes.width, raw->sizes.height);
    // A QSize of 0 x 0 still counts as valid, hence the replacement by the invalid default.
    return size.isEmpty() ? QSize() : size;
}

QImage DecodeRaw(const QString& path, bool halfSize) {
    const RawPtr raw = OpenRaw(path);
    if (!raw) return {};
    const CRawLibrary& library = *raw.get_deleter().library;
    // The parameters must be set before process, which reads them.
    raw->params.half_size = halfSize ? 1 : 0;
    raw->params.use_camera_wb = 1;
    raw->params.output_bps = 8;
    if (library.unpack(raw.get()) != LIBRAW_SUCCESS || library.process(raw.get()) != LIBRAW_SUCCESS)
        return {};
    int error = LIBRAW_SUCCESS;
    // The picture is libraw's own allocation and has to go back through its clearMem, not delete
    // or free.
    const std::unique_ptr<libraw_processed_image_t, decltype(library.clearMem)> developed(
        library.makeMemImage(raw.get(), &error), library.clearMem);
    // The copy below relies on three bytes per pixel, so a one-colour picture, for example, is
    // refused.
    if (!developed || error != LIBRAW_SUCCESS || developed->type != LIBRAW_IMAGE_BITMAP ||
        developed->colors != 3 || developed->bits != 8)
        return {};
    QImage image(developed->width, developed->height, QImage::Format_RGB888);
    if (image.isNull()) return {};
    // The source rows are packed, while QImage pads each row to four bytes: at width 5 that is 15
    // against 16 bytes, so rows are copied singly.
    const qsizetype rowBytes = qsizetype(developed->width) * 3;
    for (int y = 0; y < image.height(); ++y)
        memcpy(image.scanLine(y), developed->data + rowBytes * y, size_t(rowBytes));
    return image;
}

}  // namespace zv
