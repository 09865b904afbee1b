#pragma once
#include "CDialogBase.h"

namespace zv {

class CSettingsStore;

// Asks which pictures the missing-file search checks: those of all storage media (scope 0) or of one
// medium (scope 1). The last choice is kept in the profile ("Options": "NoFileType", "NoFileMedium").
class CDiaImageNoFile : public CDialogBase {
  public:
    CDiaImageNoFile(const QString& databasePath, CSettingsStore& settings, QWidget* parent = nullptr);

    int GetSearchType() const { return m_searchType; }
    // ME_Nr of the chosen medium, -1 for none.
    int GetMedium() const { return m_medium; }
    void SetSearchType(int searchType) { m_searchType = searchType; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    void LoadSettings();
    void SaveSettings();
    void EnableMediumCombo();

    QString m_databasePath;
    CSettingsStore& m_settings;
    int m_searchType = -1;
    int m_medium = -1;
};

}  // namespace zv
