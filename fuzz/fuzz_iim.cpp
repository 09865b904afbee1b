// The IPTC-IIM reader, on its own and inside the two containers that carry it: a JPEG's Photoshop
// resource and a TIFF's IPTC-NAA tag, read by the tag enumeration, the IPTC reader and the IPTC locator.
#include <cstdint>

#include "CIimReader.h"
#include "CImgExif.h"
#include "CImgIptc.h"
#include "CImgTiff.h"
#include "CIptcData.h"
#include "CMetaByteSource.h"
#include "CMetaTags.h"
#include "FuzzSupport.h"

using namespace zv;

namespace {

QByteArray Big16(std::size_t value) {
    return QByteArray(1, static_cast<char>((value >> 8) & 0xFF)) + static_cast<char>(value & 0xFF);
}

QByteArray InJpeg(const QByteArray& iim) {
    QByteArray resource(
        "Photoshop 3.0\0"
        "8BIM\x04\x04\0\0",
        22);
    resource += Big16(iim.size() >> 16) + Big16(iim.size()) + iim;
    return QByteArray("\xFF\xD8\xFF\xED", 4) + Big16(resource.size() + 2) + resource + "\xFF\xD9";
}

QByteArray InTiff(const QByteArray& iim) {
    // IFD0 at 8 with one entry: 33723, UNDEFINED, the block right behind the IFD.
    QByteArray tiff("II*\0\x08\0\0\0\x01\0\xBB\x83\x07\0", 14);
    const auto count = static_cast<std::uint32_t>(iim.size());
    for (int shift = 0; shift < 32; shift += 8) tiff += static_cast<char>((count >> shift) & 0xFF);
    tiff += QByteArray("\x1A\0\0\0\0\0\0\0", 8);
    return tiff + iim;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const QByteArray iim = fuzz::Bytes(data, size);
    CIimReader reader;
    reader.Parse(iim);
    std::size_t total = 0;
    for (const CIimDataset& dataset : reader.Datasets())
        total += static_cast<std::size_t>(dataset.value.size()) + 5;
    if (total > size) __builtin_trap();  // values never overlap: reading goes on behind each one
    const QByteArray containers[] = {size <= 65000 ? InJpeg(iim) : QByteArray(), InTiff(iim)};
    for (const QByteArray& file : containers) {
        const CMemorySource source(file);
        CMetaTags tags;
        tags.Read(source);
        for (int i = 1; i <= tags.GetIptcTagCount(); ++i) tags.GetIptcTagValueString(i);
        CImgIptc iptc;
        iptc.ReadFromTags(tags);
        CImgExif exif;
        CImgTiff().Read(source, exif, iptc);
        CIptcData().ReadFromFile(source);
    }
    return 0;
}
