#pragma once
#include "CSettingsStore.h"

namespace zv {

// The start-up navigator: the operation last chosen and whether it is shown. Section "Navigator".
class CSettingsNavigator {
  public:
    CSettingsNavigator() = default;
    virtual ~CSettingsNavigator() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

    int GetOperation() const { return m_operation; }
    void SetOperation(int value) { m_operation = value; }
    int GetHide() const { return m_hide; }
    void SetHide(int value) { m_hide = value; }

  private:
    int m_operation = 0;
    int m_hide = 0;
};

}  // namespace zv
