#pragma once
#include <QtGlobal>
#include <vector>

#include "CWizardPage.h"

namespace zv {

class CKvImportOption;

// Text export, page 4: the run with its count, a progress bar, a Cancel of its own that ends the run after
// the current picture, and the run's closing message.
class CDiaExportStep4 : public CWizardPage {
    Q_OBJECT
  public:
    CDiaExportStep4(const QString& databasePath, const CKvImportOption& settings, QWidget* parent);

    void SetPictureList(const std::vector<qint32>& pictures) { m_pictures = pictures; }
    // Writes the file of the saved settings; the wizard takes no input meanwhile. Database errors are
    // thrown (the file then stays as it was).
    void RunExport();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    QString m_databasePath;
    const CKvImportOption& m_settings;
    std::vector<qint32> m_pictures;
    bool m_cancelled = false;
};

}  // namespace zv
