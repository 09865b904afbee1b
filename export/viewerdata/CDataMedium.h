#pragma once
#include <QString>
#include <cstdint>

#include "CDataBase.h"

namespace zv {

class CFileZv;

// A storage medium: its number and its folder as exported.
class CDataMedium : public CDataBase {
  public:
    static constexpr int kSmallestBytes = 4;
    static constexpr int kTextFields = 1;

    int Write(CFileZv& file) const;
    int Read(CFileZv& file, std::int16_t version);

    std::int16_t GetNr() const { return m_nr; }
    void SetNr(std::int16_t nr) { m_nr = nr; }
    const QString& GetPath() const { return m_path; }
    void SetPath(const QString& path) { m_path = path; }

  private:
    std::int16_t m_nr = -1;
    QString m_path;
};

class CDataMediumLst : public CDataLstBase {
  public:
    int Read(CFileZv& file, std::int16_t version);
    // The first medium whose number equals the low 16 bits of nr (picture records hold it as int16).
    const CDataMedium* FindById(std::int32_t nr) const;
};

}  // namespace zv
