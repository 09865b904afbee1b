/*
 * Holds the general options as plain values that the setters store unchecked. Changes stay in
 * memory until Save is called, and Load replaces all members at once, discarding unsaved changes.
 */
#pragma once
#include <QString>

#include "CSettingsStore.h"

namespace zv {

// General options. Section "Misc".
class COptionMisc {
  public:
    COptionMisc() = default;
    virtual ~COptionMisc() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

    // The place fields are labelled country and state/canton instead of district/municipality.
    int GetShowCountryState() const { return m_showCountryState; }
    void SetShowCountryState(int value) { m_showCountryState = value; }
    QString GetExtPrg() const { return m_extPrg; }
    void SetExtPrg(const QString& value) { m_extPrg = value; }
    int GetLoadPicList() const { return m_loadPicList; }
    void SetLoadPicList(int value) { m_loadPicList = value; }
    int GetGuiLook() const { return m_guiLook; }
    void SetGuiLook(int value) { m_guiLook = value; }
    int GetPrevVersionChecked() const { return m_prevVersionChecked; }
    void SetPrevVersionChecked(int value) { m_prevVersionChecked = value; }
    int GetShowMessageAppCloseSizePosChanged() const { return m_showMessageAppCloseSizePosChanged; }
    void SetShowMessageAppCloseSizePosChanged(int value) { m_showMessageAppCloseSizePosChanged = value; }

  private:
    int m_showCountryState = 0;
    QString m_extPrg;
    // Starts at 0, but Load turns a missing key into 1; load the object before relying on this
    // value.
    int m_loadPicList = 0;
    int m_guiLook = 0;
    int m_prevVersionChecked = 0;
    // Matches the default in Load, so this option is on with or without a stored profile.
    int m_showMessageAppCloseSizePosChanged = 1;
};

}  // namespace zv
