#pragma once
#include "CDialogBase.h"

namespace zv {

class CSettingsStore;

// "Export für Lumisto": the file, domain, web root and panorama switch of the detail-link list
// (COpExportDetailLinks). "Exportieren" saves section "Lumisto", writes the list and says how it went; the
// dialog stays open.
class CDiaExportLumisto : public CDialogBase {
    Q_OBJECT
  public:
    CDiaExportLumisto(QString databasePath, CSettingsStore& store, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void OnExport();
    void OnBrowse();

    QString m_databasePath;
    CSettingsStore& m_store;
};

}  // namespace zv
