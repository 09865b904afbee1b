/*
 * Stores a medium as an int16 number and a length-limited path, and finds it again by a linear
 * walk over the list in file order.
 */
#include "CDataMedium.h"

#include "CFileZv.h"
#include "RecordListReading.h"

namespace zv {

int CDataMedium::Write(CFileZv& file) const {
    file.WriteInt16(m_nr);
    file.WriteString(m_path, kMaxPath);
    return file.WriteFailed() ? kZvWriteError : kZvOk;
}

int CDataMedium::Read(CFileZv& file, std::int16_t) {
    return file.ReadInt16(&m_nr) && file.ReadString(kMaxPath, &m_path) ? kZvOk : kZvFormatError;
}

int CDataMediumLst::Read(CFileZv& file, std::int16_t version) {
    return ReadRecordList<CDataMedium>(file, version, [this](CDataMedium* record) { AddTail(record); });
}

const CDataMedium* CDataMediumLst::FindById(std::int32_t nr) const {
    // Only the low half counts, read as signed: 65538 finds medium 2, and 40000 finds the medium
    // stored as -25536.
    const auto low = static_cast<std::int16_t>(nr & 0xFFFF);
    for (T_ONode* node = GetHead(); node; node = node->GetNext()) {
        const auto* medium = static_cast<const CDataMedium*>(node);
        if (medium->GetNr() == low) return medium;
    }
    return nullptr;
}

}  // namespace zv
