#pragma once
#include "CPictDetPage.h"
#include "PictureFieldFormats.h"

namespace zv {

class COptionMisc;
class COptionThumb;

// Detail page "Digital": storage medium and image file, pixel size with area and ratio, aspect ratio,
// processing, online and sale flags and price class of the current picture.
class CDiaPictDetDigital : public CPictDetPage {
    Q_OBJECT
  public:
    CDiaPictDetDigital(const QString& databasePath, QWidget* parent);

    void SetOptionMisc(const COptionMisc* options) { m_optionMisc = options; }
    void SetOptionThumb(const COptionThumb* options) { m_optionThumb = options; }

    void LoadFromRecord(const CRecBild& record) override;
    void SaveToRecord(CRecBild& record) override;
    bool Validate() override;
    void ClearAfterNew(const CDataField& flags) override;
    void EnableControls(bool enable) override;
    void ReloadLists() override;

    // Starts the external image program on the picture's file.
    void OpenInExternalProgram();
    // Refills the medium list keeping the selection.
    void ReloadMedia();
    // Shows area and ratio of the entered width and height.
    void UpdateArea();
    // The picture whose thumbnail the replacement writes; -1 while the page shows a new picture.
    void SetPictureNumber(int recordNumber) { m_recordNumber = recordNumber; }

  signals:
    // A thumbnail was replaced: the form shows the picture's thumbnail again.
    void ThumbnailReplaced(int recordNumber);

  protected:
    void FillLists() override;
    void OnCommand(int id) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void FillMediumCombo();
    // The folder of the selected medium; empty without a medium or when its row is gone.
    QString MediumPath() const;
    void ChoosePictureFile();
    void ReplaceThumbnail();
    // The storage-media list, then the medium combo box read again.
    void OpenMediaList();

    const COptionMisc* m_optionMisc = nullptr;
    const COptionThumb* m_optionThumb = nullptr;
    int m_recordNumber = -1;
    CShownNumber<qint32> m_width;
    CShownNumber<qint32> m_height;
    CShownNumber<qint16> m_priceClass;
};

}  // namespace zv
