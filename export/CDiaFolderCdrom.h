#pragma once
#include <QString>
#include <vector>

#include "CDialogBase.h"
#include "CGdPictureImaging.h"
#include "COptionCdrom.h"

namespace zv {

class CAppData;
class CImageOptionControls;

// "Bilder für CD-ROM mit ZELVORIA-Viewer exportieren": fills a folder that can be burnt and browsed with
// the viewer: the copies of the pictures in "pics" and the viewer's files. Settings in section "CDROM".
class CDiaFolderCdrom : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaFolderCdrom(CAppData& appData, QWidget* parent = nullptr);

    // Record numbers (BI_Nr) of the window's rows in their order.
    void SetPictureList(std::vector<qint32> pictures) { m_pictures = std::move(pictures); }
    const std::vector<qint32>& GetPictureList() const { return m_pictures; }
    // 0: the general content tree; otherwise the picture folder whose tree the topics come from.
    void SetContentFolder(int folder) { m_contentFolder = folder; }
    int GetContentFolder() const { return m_contentFolder; }
    // The viewer's files are taken from its folder "ZvView" here.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }

    // The input check of "Exportieren": true when every value passes; the settings are then saved.
    bool CheckInput();
    const COptionCdrom& Options() const { return m_options; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnHelpKey() override;

  private:
    void EnableControls();
    void Browse();
    void OnExport();
    void SetBusy(bool busy);
    // Writes "bildcd.dat"; false (after saying why) when it could not be written.
    bool WriteDataFile();

    CAppData& m_appData;
    std::vector<qint32> m_pictures;
    int m_contentFolder = 0;
    QString m_programFolder;
    COptionCdrom m_options;
    CGdPictureImaging m_imaging;
    CImageOptionControls* m_imageOptions = nullptr;
    bool m_busy = false;
};

}  // namespace zv
