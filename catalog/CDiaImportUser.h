#pragma once
#include "CDialogBase.h"

namespace zv {

class CAppData;

// "Benutzer aus Textdatei importieren": imports a user file and shows the collected report lines.
class CDiaImportUser : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaImportUser(CAppData& appData, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    void LoadFileName();
    void SaveFileName();
    bool ValidateFileName();
    void ReadUserFile();

    CAppData& m_appData;
};

}  // namespace zv
