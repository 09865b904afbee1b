// The viewer data file's one reading function on any bytes, then what the viewer does with what it read.
#include <QBuffer>
#include <cstdint>

#include "CViewerData.h"
#include "FuzzSupport.h"
#include "UpperCaseLetters.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes = fuzz::Bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    CViewerData viewerData;
    const int result = ReadViewerData(buffer, viewerData);
    if (buffer.pos() > bytes.size()) __builtin_trap();
    // Every picture's first link lies in the link list and starts a run of its own picture.
    for (T_ONode* node = viewerData.pictures.GetHead(); node; node = node->GetNext()) {
        const auto* picture = static_cast<const CDataBild*>(node);
        const CDataLnkBildStichwort* first = picture->GetFirstLink();
        if (result != kZvOk && first) __builtin_trap();
        if (first &&
            (first->GetBildNr() != picture->GetNr() || !viewerData.pictureKeywordLinks.Contains(first)))
            __builtin_trap();
        CDataLnkBildStichwortLst::HasLink(picture->GetNr(), 1, first);
        viewerData.media.FindById(picture->GetMedium());
        UpperCaseLetters(picture->GetTitle());
    }
    for (T_ONode* node = viewerData.keywords.GetHead(); node; node = node->GetNext()) {
        const auto* keyword = static_cast<const CDataStichwort*>(node);
        for (const CDataLnkStichwortAlias* link =
                 viewerData.keywordAliasLinks.FindFirstOfStichwort(keyword->GetNr());
             link; link = CDataLnkStichwortAliasLst::FindNextOfStichwort(keyword->GetNr(), link)) {
            viewerData.aliases.FindById(link->GetAliasNr());
        }
        if (viewerData.keywords.FindByName(keyword->GetName()) == nullptr) __builtin_trap();
    }
    viewerData.pictures.SetDuplicateMode(0);
    viewerData.pictures.Resort(CDataBild::kKeyNumber);
    return 0;
}
