#pragma once
#include "CDialogBase.h"
#include "COptionAlias.h"

namespace zv {

class CAppData;

// "Aliase in Textdatei exportieren": writes the alias file named in the edit (the name last used of
// either alias dialog at start).
class CDiaExportAlias : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaExportAlias(CAppData& appData, QWidget* parent = nullptr);

    bool ValidateFileName();
    void WriteAliasFile();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    CAppData& m_appData;
    COptionAlias m_option;
};

}  // namespace zv
