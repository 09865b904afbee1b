#pragma once
#include "CDialogBase.h"
#include "COptionAlias.h"

namespace zv {

class CAppData;

// "Aliase aus Textdatei importieren": reads the alias file named in the edit (the name last used of
// either alias dialog at start).
class CDiaImportAlias : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaImportAlias(CAppData& appData, QWidget* parent = nullptr);

    bool ValidateFileName();
    void ReadAliasFile();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    CAppData& m_appData;
    COptionAlias m_option;
};

}  // namespace zv
