#pragma once
#include <QtGlobal>
#include <optional>
#include <vector>

#include "COptionWeb.h"
#include "COptionWebImage.h"
#include "CWizardFrame.h"

namespace zv {

class CAppData;
class CDiaWebDb;
class CDiaWebFtp;
class CDiaWebImage;
class CDiaWebTransfer;

// "Online Bildergalerie": the web transfer wizard. Thumbnails, detail images, data sets and the FTP
// server or target folders, each page saved when it is left with "Weiter  >"; the last page runs the
// transfer with its own "Start" and closes the wizard after a run that went through.
class CDiaWeb : public CWizardFrame {
    Q_OBJECT
  public:
    explicit CDiaWeb(CAppData& appData, QWidget* parent = nullptr);
    ~CDiaWeb() override;

    // The pictures (record numbers) in the order of the window's rows; without a call the wizard has no
    // list and "Start" says so.
    void SetPictureList(std::vector<qint32> pictures);

    CDiaWebImage* ThumbnailPage() const { return m_thumbPage; }
    CDiaWebImage* DetailPage() const { return m_detailPage; }
    CDiaWebDb* DatabasePage() const { return m_dbPage; }
    CDiaWebFtp* FtpPage() const { return m_ftpPage; }
    CDiaWebTransfer* TransferPage() const { return m_transferPage; }
    const COptionWeb& WebOptions() const { return m_web; }

  protected:
    bool LeavePage(int page) override;
    // The transfer page starts its run itself.
    void RunWork() override {}

  private:
    COptionWebImage m_thumbs;
    COptionWebImage m_detail;
    COptionWeb m_web;
    CDiaWebImage* m_thumbPage;
    CDiaWebImage* m_detailPage;
    CDiaWebDb* m_dbPage;
    CDiaWebFtp* m_ftpPage;
    CDiaWebTransfer* m_transferPage;
};

}  // namespace zv
