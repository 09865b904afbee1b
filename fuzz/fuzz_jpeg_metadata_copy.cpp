// The metadata an export copy takes from its source: the kept segments of any input with the Exif
// adjustments, and their placing into a JPEG (the input as the copy, and a real copy).
#include <QByteArray>
#include <QSize>
#include <cstdint>

#include "CMetaByteSource.h"
#include "FuzzSupport.h"
#include "JpegMetadataCopy.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const CMemorySource source(input);
    const JpegMetadataChanges changes{
        .orientationApplied = true, .pixelsTurned = true, .size = QSize(70000, 3)};
    const QByteArray kept = KeptMetadataSegments(source, changes);
    // The segments are taken from the input whole; adjusting never changes a length.
    if (kept.size() > input.size()) __builtin_trap();

    QByteArray tiff = input;
    AdjustExifTiff(tiff, changes);
    if (tiff.size() != input.size()) __builtin_trap();

    static const QByteArray segments = QByteArray(
        "\xFF\xE1\x00\x08"
        "Exif\0\0",
        10);
    const QByteArray placed = WithMetadataSegments(input, segments);
    if (!placed.isEmpty() &&
        (!placed.startsWith("\xFF\xD8") || placed.size() > input.size() + segments.size()))
        __builtin_trap();
    return 0;
}
