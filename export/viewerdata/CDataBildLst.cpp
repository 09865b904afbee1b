/*
 * Loads the pictures in file order, finds them by number, marks them and ties them to their
 * keyword links. The walks cast each node to CDataBild without a check, so no other record type
 * may be added. LinkKeywords needs the pictures loaded first.
 */
#include "CDataBildLst.h"

#include "CDataLnkBildStichwort.h"
#include "CFileZv.h"
#include "RecordListReading.h"

#include <unordered_map>

namespace zv {

int CDataBildLst::Read(CFileZv& file, std::int16_t version) {
    return ReadRecordList<CDataBild>(file, version, [this](CDataBild* record) { AddTail(record); });
}

CDataBild* CDataBildLst::FindById(std::int32_t nr) const {
    for (T_ONode* node = GetHead(); node; node = node->GetNext()) {
        auto* picture = static_cast<CDataBild*>(node);
        // With duplicate numbers the first in list order wins.
        if (picture->GetNr() == nr) return picture;
    }
    return nullptr;
}

void CDataBildLst::MarkAll() {
    for (T_ONode* node = GetHead(); node; node = node->GetNext()) static_cast<CDataBild*>(node)->SetMark(1);
}

void CDataBildLst::UnmarkAll() {
    for (T_ONode* node = GetHead(); node; node = node->GetNext()) static_cast<CDataBild*>(node)->SetMark(0);
}

void CDataBildLst::LinkKeywords(const CDataLnkBildStichwortLst* links) {
    if (!links) return;
    // The first picture of each number, as FindById finds it, without a walk per run.
    std::unordered_map<std::int32_t, CDataBild*> byNr;
    byNr.reserve(static_cast<std::size_t>(GetCount()));
    for (T_ONode* node = GetHead(); node; node = node->GetNext()) {
        auto* picture = static_cast<CDataBild*>(node);
        byNr.try_emplace(picture->GetNr(), picture);
    }
    // Links at the start that carry -1 are skipped as if their run had already been seen.
    std::int32_t previous = -1;
    for (const CDataLnkBildStichwort* link = links->Head(); link; link = link->Next()) {
        if (link->GetBildNr() == previous) continue;
        previous = link->GetBildNr();
        // A later run of the same picture overwrites the earlier one: for links of 7, 7, 9, 7
        // picture 7 ends at the fourth link.
        if (const auto found = byNr.find(previous); found != byNr.end()) found->second->SetFirstLink(link);
    }
}

}  // namespace zv
