#pragma once
#include <optional>
#include <vector>

#include "CGdPictureImaging.h"
#include "CWizardPage.h"
#include "IWebRunProgress.h"

namespace zv {

class CAppData;
class COpWebTransfer;
class COptionWeb;
class COptionWebImage;

// Web transfer wizard, page 5: "Start" runs the transfer (COpWebTransfer) with its two bars and status
// line, "Abbrechen" stops it; the closing message says how it ended, and a run that went through closes
// the wizard. The wizard takes no input while it runs.
class CDiaWebTransfer : public CWizardPage, public IWebRunProgress {
    Q_OBJECT
  public:
    CDiaWebTransfer(COptionWeb& web, COptionWebImage& thumbs, COptionWebImage& detail, CAppData& appData,
                    QWidget* parent);
    ~CDiaWebTransfer() override;

    // Record numbers in the window's order; none: the wizard was opened without a list (no run).
    void SetPictureList(std::optional<std::vector<qint32>> pictures) { m_pictures = std::move(pictures); }
    const std::optional<std::vector<qint32>>& GetPictureList() const { return m_pictures; }
    // The working folder, the server's port and certificates (tests).
    void SetWorkFolder(const QString& root) { m_workFolder = root; }
    void SetFtpPort(int port) { m_port = port; }
    void SetTrustedCertificates(const QString& pemFile) { m_certificates = pemFile; }

    void OnStart();
    void OnAbort();
    bool IsBusy() const { return m_op != nullptr; }

    void SetPartRange(int count) override;
    void SetPartPosition(int position) override;
    void SetTotalRange(int count) override;
    void StepTotal() override;
    void SetStatus(const QString& text) override;

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;

  private:
    void SetBusy(bool busy);
    std::optional<QString> AskPassword();

    COptionWeb& m_web;
    COptionWebImage& m_thumbs;
    COptionWebImage& m_detail;
    CAppData& m_appData;
    std::optional<std::vector<qint32>> m_pictures;
    QString m_workFolder;
    int m_port = 21;
    QString m_certificates;
    CGdPictureImaging m_imaging;
    COpWebTransfer* m_op = nullptr;  // the run in progress
};

}  // namespace zv
