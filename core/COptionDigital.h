#pragma once
#include "CSettingsStore.h"

namespace zv {

// Digital pictures: dimensions and format taken from the image, and what happens to the image file when
// its picture is deleted. Section "Options".
class COptionDigital {
  public:
    // ImageFileDelete codes.
    enum : int { kKeepImageFile = 0, kAskBeforeDelete = 1, kAlwaysDelete = 2 };

    COptionDigital() = default;
    virtual ~COptionDigital() = default;

    void Load(const CSettingsStore& store);
    void Save(CSettingsStore& store) const;

    int GetAutoDim() const { return m_autoDim; }
    void SetAutoDim(int value) { m_autoDim = value; }
    int GetAutoFormat() const { return m_autoFormat; }
    void SetAutoFormat(int value) { m_autoFormat = value; }
    int GetAutoDimWork() const { return m_autoDimWork; }
    void SetAutoDimWork(int value) { m_autoDimWork = value; }
    int GetAutoFormatWork() const { return m_autoFormatWork; }
    void SetAutoFormatWork(int value) { m_autoFormatWork = value; }
    int GetImageFileDelete() const { return m_imageFileDelete; }
    void SetImageFileDelete(int value) { m_imageFileDelete = value; }

  private:
    int m_autoDim = 1;
    int m_autoFormat = 1;
    int m_autoDimWork = 1;
    int m_autoFormatWork = 1;
    int m_imageFileDelete = kKeepImageFile;
};

}  // namespace zv
