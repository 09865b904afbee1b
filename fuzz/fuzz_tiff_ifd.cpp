// The TIFF header and IFD walker (TIFF and TIFF-based raw files) with the tag enumeration, the readers and
// the file-level TIFF classes; every other input also goes through the walker as an Exif block.
#include <cstdint>

#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImgTiff.h"
#include "CIptcData.h"
#include "CMetaByteSource.h"
#include "CMetaTags.h"
#include "CTiffWalker.h"
#include "FuzzExif.h"
#include "FuzzSupport.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const CMemorySource source(data, size);
    CMetaTags tags;
    tags.Read(source);
    for (int i = 1; i <= tags.GetExifTagCount(); ++i) {
        tags.GetExifTagValueString(i);
    }
    for (int i = 1; i <= tags.GetIptcTagCount(); ++i) {
        tags.GetIptcTagValueString(i);
    }
    CImgExif exif;
    CImgIptc iptc;
    exif.ReadFromTags(tags);
    iptc.ReadFromTags(tags);
    fuzz::TrapUnlessFinite(exif);
    CImgTiff tiff;
    tiff.Read(source, exif, iptc);
    fuzz::TrapUnlessFinite(exif);
    if (tiff.Ifd0().Items().size() > static_cast<std::size_t>(CImgTiffIFD::kMaxItems)) __builtin_trap();
    CIptcData().ReadFromFile(source);
    // A value is never longer than its entry says, and what the entries present stays within the bound.
    CTiffWalker walker;
    if (walker.Walk(source, 0)) {
        std::uint64_t held = 0;
        for (const CTiffEntry& entry : walker.Entries()) {
            if (static_cast<std::uint64_t>(entry.value.size()) >
                std::uint64_t{entry.count} * static_cast<std::uint64_t>(TiffTypeSize(entry.type))) {
                __builtin_trap();
            }
            held += sizeof(CTiffEntry) +
                    (entry.value.size() > 4 ? static_cast<std::uint64_t>(entry.value.size()) : 0);
        }
        if (held > CTiffWalker::kByteBound) __builtin_trap();
    }
    return 0;
}
