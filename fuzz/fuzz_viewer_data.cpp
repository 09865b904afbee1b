// The viewer's loading of its data file on any bytes, then what the viewer does with what it read. The
// input's last byte also chooses a quick-search text from the bytes before it (length: its low seven
// bits; relation: its top bit).
#include <QBuffer>
#include <algorithm>
#include <cstdint>
#include <vector>

#include "COpSearchBase.h"
#include "COpSearchContent.h"
#include "CSearchItemTab.h"
#include "CSettingsStore.h"
#include "CViewerData.h"
#include "CZvData.h"
#include "FuzzSupport.h"
#include "UpperCaseLetters.h"

using namespace zv;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

namespace {

void QuickSearch(viewer::CZvData& zvData, const QByteArray& bytes) {
    if (bytes.isEmpty()) return;
    const auto tail = static_cast<unsigned char>(bytes.back());
    const qsizetype length = std::min<qsizetype>(tail & 0x7F, bytes.size() - 1);
    const QString text = QString::fromUtf8(bytes.sliced(bytes.size() - 1 - length, length));
    viewer::CSearchItemTab items;
    items.Parse(text);
    if (items.GetCount() < 1 || items.GetCount() > viewer::CSearchItemTab::kMaxTerms) __builtin_trap();
    viewer::COptions& options = zvData.GetOptions();
    options.SetSearchText(text);
    options.SetRelation(tail >> 7);
    CDataBildLst& pictures = zvData.GetPictures();
    std::vector<int> marks;
    for (const int useResult : {0, 1}) {
        options.SetUseResult(useResult);
        viewer::COpSearchBase search;
        search.SetData(zvData);
        search.Execute(nullptr);
        // The same search within its own result keeps that result.
        std::size_t index = 0;
        for (T_ONode* node = pictures.GetHead(); node; node = node->GetNext(), ++index) {
            const int mark = static_cast<CDataBild*>(node)->GetMark();
            if (useResult == 0)
                marks.push_back(mark);
            else if (mark != marks[index])
                __builtin_trap();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    QByteArray bytes = fuzz::Bytes(data, size);
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    static const CSettingsStore store(QStringLiteral("ZvView"));
    viewer::CZvData zvData;
    const int result = zvData.Load(buffer, nullptr, store);
    if (buffer.pos() > bytes.size()) __builtin_trap();
    // The searches over what was read: a keyword path and the root.
    for (const char* path : {"1#2#", ""}) {
        viewer::COpSearchContent search;
        search.SetKeywordIds(QString::fromLatin1(path));
        search.SetData(zvData);
        search.Execute(nullptr);
    }
    QuickSearch(zvData, bytes);
    const CViewerData& viewerData = zvData.GetData();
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
        if (zvData.FindPicture(picture->GetNr()) == nullptr) __builtin_trap();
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
    zvData.GetPictures().SetDuplicateMode(0);
    zvData.GetPictures().Resort(CDataBild::kKeyNumber);
    return 0;
}
