#pragma once
#include "CDialogBase.h"

namespace zv {

class CSettingsStore;

// Names another picture by its number, and whether its keywords replace (0) or join (1) the current
// ones. The last number and operation used are remembered in the profile.
class CDiaStichwortBildNr : public CDialogBase {
  public:
    CDiaStichwortBildNr(const QString& databasePath, CSettingsStore& settings, QWidget* parent = nullptr);

    // After OK: BI_Nr of the picture (-1 otherwise) and the operation.
    qint32 GetPictureNr() const { return m_picture; }
    int GetOperation() const { return m_operation; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    void Refuse(int textId);

    QString m_databasePath;
    CSettingsStore& m_settings;
    qint32 m_picture = -1;
    int m_operation = 1;
};

}  // namespace zv
