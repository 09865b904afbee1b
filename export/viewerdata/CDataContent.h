#pragma once
#include <QString>
#include <cstdint>

#include "CDataBase.h"
#include "T_OSrtList.h"

namespace zv {

class CFileZv;

// A node of the topic tree (from the keyword tree or a content folder). A keyword number of 0 or less
// marks a node that is only a text.
class CDataContent : public CDataBase {
  public:
    static constexpr int kSmallestBytes = 20;
    static constexpr int kTextFields = 1;

    int Write(CFileZv& file) const;
    int Read(CFileZv& file, std::int16_t version);
    // By ascending sort id; key and direction do not count.
    int Compare(const T_ONode* other, std::int16_t sortKey, std::int16_t direction) const override;

    std::int32_t GetNr() const { return m_nr; }
    void SetNr(std::int32_t nr) { m_nr = nr; }
    std::int32_t GetStichwortNr() const { return m_stichwortNr; }
    void SetStichwortNr(std::int32_t nr) { m_stichwortNr = nr; }
    std::int16_t GetLevel() const { return m_level; }
    void SetLevel(std::int16_t level) { m_level = level; }
    std::int32_t GetParentNr() const { return m_parentNr; }
    void SetParentNr(std::int32_t nr) { m_parentNr = nr; }
    std::int32_t GetSortId() const { return m_sortId; }
    void SetSortId(std::int32_t id) { m_sortId = id; }
    const QString& GetName() const { return m_name; }
    void SetName(const QString& name) { m_name = name; }

  private:
    std::int32_t m_nr = 0;
    std::int32_t m_stichwortNr = -1;
    std::int16_t m_level = 0;
    std::int32_t m_parentNr = 0;
    std::int32_t m_sortId = 0;
    QString m_name;
};

// The topic tree in ascending sort id; of nodes with the same sort id the first one read stays.
class CDataContentLst : public T_OSrtList {
  public:
    // Reads the section into the list in sort id order, in time linear in the records (then n log n for
    // the sort), whatever order their ids come in; on a fault the nodes read before it stay, sorted.
    int Read(CFileZv& file, std::int16_t version);
};

}  // namespace zv
