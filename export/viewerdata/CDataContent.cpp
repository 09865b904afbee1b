#include "CDataContent.h"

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
    return ReadRecordList<CDataContent>(file, version, [this](CDataContent* record) { Insert(record, 0); });
}

}  // namespace zv
