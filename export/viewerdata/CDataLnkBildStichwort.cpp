/*
 * Reads and writes the file's links as pairs of int32 and finds them by walking the lists from the
 * head. A caller takes a link from one of the FindFirst lookups and hands it on as the starting
 * point for HasLink or FindNextOfStichwort. No index is kept, so a lookup costs time in proportion
 * to the links it passes.
 */
#include "CDataLnkBildStichwort.h"

namespace zv {

int CDataNumberPair::Write(CFileZv& file) const {
    file.WriteInt32(m_first);
    file.WriteInt32(m_second);
    return file.WriteFailed() ? kZvWriteError : kZvOk;
}

int CDataNumberPair::Read(CFileZv& file, std::int16_t) {
    // The && stops at the first failed number, so a failed read may leave m_first changed;
    // ReadRecordList drops such a record.
    return file.ReadInt32(&m_first) && file.ReadInt32(&m_second) ? kZvOk : kZvFormatError;
}

int CDataLnkBildStichwortLst::Read(CFileZv& file, std::int16_t version) {
    // Adding at the tail keeps the file order, on which the run in HasLink depends.
    return ReadRecordList<CDataLnkBildStichwort>(file, version,
                                                 [this](CDataLnkBildStichwort* r) { AddTail(r); });
}

const CDataLnkBildStichwort* CDataLnkBildStichwortLst::FindFirstOfBild(std::int32_t bildNr) const {
    for (const CDataLnkBildStichwort* link = Head(); link; link = link->Next())
        if (link->GetBildNr() == bildNr) return link;
    return nullptr;
}

int CDataLnkBildStichwortLst::HasLink(std::int32_t bildNr, std::int32_t stichwortNr,
                                      const CDataLnkBildStichwort* start) {
    // The walk ends at the first link of another picture. With links (5,1), (5,9), (6,2), asking
    // for picture 5 and keyword 2 from the first link gives 0 at the third.
    for (const CDataLnkBildStichwort* link = start; link && link->GetBildNr() == bildNr; link = link->Next())
        if (link->GetStichwortNr() == stichwortNr) return 1;
    return 0;
}

int CDataLnkStichwortAliasLst::Read(CFileZv& file, std::int16_t version) {
    return ReadRecordList<CDataLnkStichwortAlias>(file, version,
                                                  [this](CDataLnkStichwortAlias* r) { AddTail(r); });
}

const CDataLnkStichwortAlias* CDataLnkStichwortAliasLst::FindFirstOfAlias(std::int32_t aliasNr) const {
    for (const CDataLnkStichwortAlias* link = Head(); link; link = link->Next())
        if (link->GetAliasNr() == aliasNr) return link;
    return nullptr;
}

const CDataLnkStichwortAlias* CDataLnkStichwortAliasLst::FindFirstOfStichwort(
    std::int32_t stichwortNr) const {
    for (const CDataLnkStichwortAlias* link = Head(); link; link = link->Next())
        if (link->GetStichwortNr() == stichwortNr) return link;
    return nullptr;
}

const CDataLnkStichwortAlias* CDataLnkStichwortAliasLst::FindNextOfStichwort(
    std::int32_t stichwortNr, const CDataLnkStichwortAlias* after) {
    if (!after) return nullptr;
    // Starting behind the given link lets a caller pass each result back in without meeting it
    // twice.
    for (const CDataLnkStichwortAlias* link = after->Next(); link; link = link->Next())
        if (link->GetStichwortNr() == stichwortNr) return link;
    return nullptr;
}

}  // namespace zv
