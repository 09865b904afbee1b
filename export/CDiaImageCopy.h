#pragma once
#include <vector>

#include "CDialogBase.h"
#include "CGdPictureImaging.h"
#include "COptionCdrom.h"

namespace zv {

class CImageOptionControls;
class CSettingsStore;

// "Bilddateien kopieren": copies the files of a list of pictures into one folder, turned, resized,
// watermarked, sharpened or compressed on request, and named by picture number if wished. Settings in
// section "ImageCopy". The dialog stays open after a copy.
class CDiaImageCopy : public CDialogBase {
    Q_OBJECT
  public:
    CDiaImageCopy(QString databasePath, CSettingsStore& store, QWidget* parent = nullptr);

    // Record numbers (BI_Nr) in the window's row order.
    void SetPictureList(std::vector<qint32> pictures) { m_pictures = std::move(pictures); }
    const std::vector<qint32>& GetPictureList() const { return m_pictures; }

    // Checks the values in use and the target folder (asking to make or empty it) and saves the settings;
    // true when the copy may start.
    bool CheckAndSave();
    const COptionCdrom& Options() const { return m_options; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnHelpKey() override;

  private:
    void Browse();
    void OnCopy();
    void SetBusy(bool busy);

    QString m_databasePath;
    CSettingsStore& m_store;
    std::vector<qint32> m_pictures;
    COptionCdrom m_options;
    CGdPictureImaging m_imaging;
    CImageOptionControls* m_imageOptions = nullptr;
    bool m_busy = false;
};

}  // namespace zv
