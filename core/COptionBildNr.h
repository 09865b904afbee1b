#pragma once
#include <cstdint>

#include "CSettingsStore.h"

namespace zv {

// Picture numbers: zero padding, padded length and the increment after "Neu". Section "BildNr".
class COptionBildNr {
  public:
    COptionBildNr() = default;
    virtual ~COptionBildNr() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

    int GetNull() const { return m_null; }
    void SetNull(int value) { m_null = value; }
    // Kept in 16 bits, as stored by earlier versions.
    std::int16_t GetLen() const { return m_len; }
    void SetLen(std::int16_t value) { m_len = value; }
    int GetBildNrIncOn() const { return m_bildNrIncOn; }
    void SetBildNrIncOn(int value) { m_bildNrIncOn = value; }

  private:
    int m_null = 1;
    std::int16_t m_len = 6;
    int m_bildNrIncOn = 0;
};

}  // namespace zv
