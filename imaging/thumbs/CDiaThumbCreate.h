#pragma once
#include "CDialogBase.h"

namespace zv {

class COptionThumb;

// "Vorschaubilder erzeugen": makes the thumbnails of a medium's pictures (or of every picture) and
// deletes the orphans, then lists the pictures left without a thumbnail.
class CDiaThumbCreate : public CDialogBase {
    Q_OBJECT
  public:
    CDiaThumbCreate(const QString& databasePath, QWidget* parent = nullptr);

    void SetThumbOptions(const COptionThumb* options) { m_options = options; }
    // True while a run goes on (buttons and the close box are off).
    bool IsRunning() const { return m_running; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnHelpKey() override;

  private:
    void OnCreateButton();
    void EnableControls(bool enable);

    QString m_databasePath;
    const COptionThumb* m_options = nullptr;
    bool m_running = false;
};

}  // namespace zv
