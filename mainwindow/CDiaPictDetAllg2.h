#pragma once
#include "CPictDetPage.h"

namespace zv {

// Detail page "Beschreibung 2": remarks, document, storage place, kind of shot, duplicate, releases,
// photographer and copyright of the current picture.
class CDiaPictDetAllg2 : public CPictDetPage {
    Q_OBJECT
  public:
    CDiaPictDetAllg2(const QString& databasePath, QWidget* parent);

    void LoadFromRecord(const CRecBild& record) override;
    void SaveToRecord(CRecBild& record) override;
    bool Validate() override { return true; }
    void ClearAfterNew(const CDataField& flags) override;
    void EnableControls(bool enable) override;
    void ReloadLists() override;

    // Opens the picture's document with the program the desktop associates with it.
    void OpenDocument();

  protected:
    void FillLists() override;
    void OnCommand(int id) override;

  private:
    void ChooseDocument();
};

}  // namespace zv
