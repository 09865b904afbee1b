// The JPEG segment walk with everything that reads its results: the tag enumeration and its value texts,
// the EXIF and IPTC readers, the file-level JPEG classes and the IPTC locator.
#include <cstdint>
#include <cstring>

#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImgJpg.h"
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
    // Tags count from 1, so the loop also asks for the index before the first and the one after
    // the last: with two tags it asks for 0, 1, 2 and 3.
    for (int i = 0; i <= tags.GetExifTagCount() + 1; ++i) {
        tags.GetExifTagId(i);
        tags.GetExifTagValueString(i);
    }
    for (int i = 0; i <= tags.GetIptcTagCount() + 1; ++i) {
        tags.GetIptcTagId(i);
        tags.GetIptcTagValueString(i);
    }
    CImgExif exif;
    CImgIptc iptc;
    exif.ReadFromTags(tags);
    iptc.ReadFromTags(tags);
    fuzz::TrapUnlessFinite(exif);
    if (iptc.GetKeywordCount() > CImgIptc::kMaxKeywords) __builtin_trap();
    CImgJpg jpg;
    jpg.Read(source, exif, iptc);
    // Repeated because the JPEG class was handed the same exif object that the tags had already
    // filled.
    fuzz::TrapUnlessFinite(exif);
    if (tags.GetExifTagCount() * sizeof(CTiffEntry) > CTiffWalker::kByteBound) __builtin_trap();
    std::int64_t position = 0;
    // 0xE1 is the APP1 marker, the segment type that carries Exif data.
    jpg.Markers().FindMarkerWithText(source, 0xE1, "Exif", &position);
    if (jpg.Markers().GetCount() > CImgJpgMarkerTab::kMaxMarkers) __builtin_trap();
    const std::int64_t iptcAt = CImgJpg::FindIptcBlock(source);
    // The range test comes first so that memcmp stays inside the input. With 100 bytes, offset 96
    // is compared through byte 99, while 97 traps before the comparison.
    if (iptcAt >= 0 &&
        (static_cast<std::uint64_t>(iptcAt) + 4 > size || std::memcmp(data + iptcAt, "8BIM", 4) != 0)) {
        __builtin_trap();
    }
    CIptcData().ReadFromFile(source);
    return 0;
}
