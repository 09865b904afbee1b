#pragma once
#include <QList>

#include "CDialogBase.h"

class QListWidget;

namespace zv {

class CSettingsStore;

// "Metadaten importieren": the user ticks which EXIF, GPS and IPTC values to take from the image files of
// the chosen pictures; a run writes them into the records and lists what could not be taken.
class CDiaMetaReread : public CDialogBase {
    Q_OBJECT
  public:
    CDiaMetaReread(CSettingsStore& settings, const QString& databasePath, QWidget* parent = nullptr);

    void SetPictureList(const QList<int>& pictureNrs) { m_pictures = pictureNrs; }
    // True after a run of "Importieren".
    bool WasImported() const { return m_imported; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    QListWidget* List(int id) const;
    void LoadSettings();
    void SaveSettings();
    void EnableControls(bool enable);
    void Import();
    void OnSaveLog();

    CSettingsStore& m_settings;
    QString m_databasePath;
    QList<int> m_pictures;
    bool m_imported = false;
    bool m_running = false;
};

}  // namespace zv
