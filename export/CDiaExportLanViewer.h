#pragma once
#include <QString>
#include <vector>

#include "CDialogBase.h"

namespace zv {

class CAppData;
class COptionThumb;

// "Bilddaten für ZELVORIA LAN-Viewer exportieren": the viewer data file and the viewer's files into a
// folder on a share, so that every machine browses the pictures where the archive keeps them. Settings in
// section "Export".
class CDiaExportLanViewer : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaExportLanViewer(CAppData& appData, QWidget* parent = nullptr);

    // Record numbers (BI_Nr) of the window's rows in their order.
    void SetPictureList(std::vector<qint32> pictures) { m_pictures = std::move(pictures); }
    const std::vector<qint32>& GetPictureList() const { return m_pictures; }
    // 0: the general content tree; otherwise the picture folder whose tree the topics come from.
    void SetContentFolder(int folder) { m_contentFolder = folder; }
    int GetContentFolder() const { return m_contentFolder; }
    // The viewer's files are taken from its folder "ZvView" here.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
    // Its folder is shown when no thumbnail folder was saved.
    void SetOptionThumb(const COptionThumb* options) { m_optionThumb = options; }

    // The controls from section "Export", and back.
    void LoadSettings();
    void SaveSettings();
    // Both folders checked, the data folder first; false (after saying why, with the focus on the
    // folder's edit) when one does not pass. Clearing is never offered.
    bool CheckInput();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnHelpKey() override;

  private:
    // The data folder must exist for the export; a thumbnail folder may be one that only the viewers'
    // machines reach, so No to making it still lets the export run.
    bool CheckFolder(QString& path, int control, bool mustExist);
    void Browse(int control);
    void OnExport();
    void SetBusy(bool busy);

    CAppData& m_appData;
    std::vector<qint32> m_pictures;
    int m_contentFolder = -1;
    QString m_programFolder;
    const COptionThumb* m_optionThumb = nullptr;
    QString m_dataFolder;
    QString m_thumbFolder;
    bool m_busy = false;
};

}  // namespace zv
