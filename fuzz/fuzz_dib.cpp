// The bitmap reader on any bytes: a file it takes must show, write and read back alike.
#include <QBuffer>
#include <cstdint>

#include "CDIB.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes = fuzz::Bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CDIB dib;
    if (!dib.ReadFromFile(buffer)) {
        // A refused file leaves the new 16 x 16 picture.
        if (dib.GetWidth() != 16 || dib.GetHeight() != 16) __builtin_trap();
        return 0;
    }
    const QImage image = dib.ToImage();
    // Takes the first, the last and one past the last row, and the same for columns: height 20
    // gives 0, 19 and 20. A null address is skipped; any other is read, so a bad one shows up as a
    // memory error.
    for (int y : {0, dib.GetHeight() - 1, dib.GetHeight()})
        for (int x : {0, dib.GetWidth() - 1, dib.GetWidth()})
            if (const std::uint8_t* at = dib.GetPixelAddress(x, y)) (void)*at;
    CDIB target;
    // The content of target is not compared; both calls are run for their memory accesses, with
    // negative values among the arguments.
    dib.StretchBlockTo(target, -3, 5, 40, 7, 1, -2, dib.GetWidth(), dib.GetHeight(), 3);
    dib.CopyBlockTo(target, 2, 2, 30, 30, -1, -1);

    QByteArray written;
    QBuffer out(&written);
    out.open(QIODevice::WriteOnly);
    if (!dib.WriteToFile(out)) __builtin_trap();
    QBuffer in(&written);
    in.open(QIODevice::ReadOnly);
    CDIB back;
    if (!back.ReadFromFile(in) || back.GetWidth() != dib.GetWidth() || back.GetHeight() != dib.GetHeight())
        __builtin_trap();
    // The image was taken before the two block calls, so equality also shows that they left the
    // source bitmap unchanged.
    if (back.ToImage() != image) __builtin_trap();
    return 0;
}
