#pragma once
#include <QString>
#include <cstdint>

#include "CDataBase.h"
#include "CFileZv.h"
#include "RecordListReading.h"

namespace zv {

// A number with a name, the name upper-cased on reading: the keywords and the aliases of the file.
class CDataNamedNumber : public CDataBase {
  public:
    static constexpr int kSmallestBytes = 6;
    static constexpr int kTextFields = 1;

    int Write(CFileZv& file) const;
    int Read(CFileZv& file, std::int16_t version);

    std::int32_t GetNr() const { return m_nr; }
    void SetNr(std::int32_t nr) { m_nr = nr; }
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

  private:
    std::int32_t m_nr = 0;
    QString m_name;
};

// A keyword (ST_Nummer, ST_Name).
class CDataStichwort : public CDataNamedNumber {};
// An alias (AL_Nr, AL_Name).
class CDataAlias : public CDataNamedNumber {};

// A list of named numbers in file order.
template <typename Record>
class TDataNamedNumberLst : public CDataLstBase {
  public:
    int Read(CFileZv& file, std::int16_t version) {
        return ReadRecordList<Record>(file, version, [this](Record* record) { AddTail(record); });
    }
    Record* FindById(std::int32_t nr) const {
        for (T_ONode* node = GetHead(); node; node = node->GetNext()) {
            auto* record = static_cast<Record*>(node);
            if (record->GetNr() == nr) return record;
        }
        return nullptr;
    }
    // Exact comparison: names are upper-case after reading, so a caller passes upper-case text.
    Record* FindByName(const QString& name) const {
        for (T_ONode* node = GetHead(); node; node = node->GetNext()) {
            auto* record = static_cast<Record*>(node);
            if (record->GetName() == name) return record;
        }
        return nullptr;
    }
};

class CDataStichwortLst : public TDataNamedNumberLst<CDataStichwort> {};
class CDataAliasLst : public TDataNamedNumberLst<CDataAlias> {};

}  // namespace zv
