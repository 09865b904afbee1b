#pragma once
#include <QString>

#include "CSettingsStore.h"

namespace zv {

// Thumbnails. Section "Thumb". An empty stored folder keeps the folder already held; start-up puts the
// data folder's "Preview" in place of an empty one.
class COptionThumb {
  public:
    COptionThumb() { SetDefaults(); }
    virtual ~COptionThumb() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;
    // Empties the folder and sets On 1, Size 150, Quality 1.
    void SetDefaults();
    // The settings for the log, one "Name:value\n" line each.
    QString GetSummary() const;

    QString GetFolder() const { return m_folder; }
    void SetFolder(const QString& value) { m_folder = value; }
    int GetOn() const { return m_on; }
    void SetOn(int value) { m_on = value; }
    int GetSize() const { return m_size; }
    void SetSize(int value) { m_size = value; }
    // 0 high, 1 medium, 2 low.
    int GetQuality() const { return m_quality; }
    void SetQuality(int value) { m_quality = value; }
    int GetOriginalFirst() const { return m_originalFirst; }
    void SetOriginalFirst(int value) { m_originalFirst = value; }
    int GetWizard() const { return m_wizard; }
    void SetWizard(int value) { m_wizard = value; }
    int GetHideMsgMaxCount() const { return m_hideMsgMaxCount; }
    void SetHideMsgMaxCount(int value) { m_hideMsgMaxCount = value; }

  private:
    QString m_folder;
    int m_on = 1;
    int m_size = 150;
    int m_quality = 1;
    int m_originalFirst = 0;
    int m_wizard = 0;
    int m_hideMsgMaxCount = 0;
};

}  // namespace zv
