#include "CDataContent.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "CFileZv.h"
#include "RecordListReading.h"

namespace zv {

int CDataContent::Write(CFileZv& file) const {
    file.WriteInt32(m_nr);
    file.WriteInt32(m_stichwortNr);
    file.WriteInt16(m_level);
    file.WriteInt32(m_parentNr);
    file.WriteInt32(m_sortId);
    file.WriteString(m_name, kMaxName);
    return file.WriteFailed() ? kZvWriteError : kZvOk;
}

int CDataContent::Read(CFileZv& file, std::int16_t) {
    const bool read = file.ReadInt32(&m_nr) && file.ReadInt32(&m_stichwortNr) && file.ReadInt16(&m_level) &&
                      file.ReadInt32(&m_parentNr) && file.ReadInt32(&m_sortId) &&
                      file.ReadString(kMaxName, &m_name);
    return read ? kZvOk : kZvFormatError;
}

int CDataContent::Compare(const T_ONode* other, std::int16_t, std::int16_t) const {
    const auto* node = dynamic_cast<const CDataContent*>(other);
    if (!node) return kCompareNone;
    return CompareValues(m_sortId, node->m_sortId, 0);
}

int CDataContentLst::Read(CFileZv& file, std::int16_t version) {
    // Read first, sort once: an insert per record moves the part of the list behind it, and the sort ids
    // of a file come in any order. The nodes already in the list go first, as if read before.
    std::vector<std::unique_ptr<CDataContent>> nodes;
    while (T_ONode* node = GetHead()) {
        Remove(node);
        node->ResetLinks();
        nodes.emplace_back(static_cast<CDataContent*>(node));
    }
    const int result = ReadRecordList<CDataContent>(
        file, version, [&nodes](CDataContent* record) { nodes.emplace_back(record); });
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const auto& a, const auto& b) { return a->GetSortId() < b->GetSortId(); });
    const bool keepEqual = GetDuplicateMode() == 0;
    const CDataContent* last = nullptr;
    for (std::unique_ptr<CDataContent>& node : nodes) {
        // Of equal sort ids the first one read stays.
        if (!keepEqual && last && last->GetSortId() == node->GetSortId()) continue;
        last = node.get();
        AddTail(node.release());
    }
    return result;
}

}  // namespace zv
