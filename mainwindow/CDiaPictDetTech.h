#pragma once
#include <array>

#include "CPictDetPage.h"
#include "PictureFieldFormats.h"

namespace zv {

// Detail page "Einstellungen": camera, lens, exposure and the other photographic data of the current
// picture, and the dates its data were entered and last changed.
class CDiaPictDetTech : public CPictDetPage {
    Q_OBJECT
  public:
    CDiaPictDetTech(const QString& databasePath, QWidget* parent);

    void LoadFromRecord(const CRecBild& record) override;
    void SaveToRecord(CRecBild& record) override;
    bool Validate() override;
    void ClearAfterNew(const CDataField& flags) override;
    void EnableControls(bool enable) override;
    void ReloadLists() override;

  protected:
    void FillLists() override;
    void OnCommand(int id) override;

  private:
    // The numbers as stored when the picture was loaded: a text left as shown keeps its stored value.
    CShownNumber<qint16> m_focalLength;
    CShownNumber<double> m_aperture;
    CShownNumber<double> m_shutterTime;
    CShownNumber<double> m_correction;
    CShownNumber<qint32> m_iso;
};

}  // namespace zv
