#pragma once
#include "CDialogBase.h"

namespace zv {

class CDataFolder;

// "Bilderschau": the slide-show settings of a picture folder, asked before the show starts. "Start"
// writes them into the folder state; "Abbrechen" changes nothing.
class CDiaBildShow : public CDialogBase {
    Q_OBJECT
  public:
    // The seconds a show without automatic change keeps.
    static constexpr int kManualSeconds = 5;

    explicit CDiaBildShow(QWidget* parent = nullptr);

    void SetDataFolder(CDataFolder* folder) { m_folder = folder; }

    // The seconds "Start" stores: with automatic change the text must be a whole number from 2 to 60
    // (else -1), without it 5 whatever the text.
    static int SecondsToStore(bool autoMode, const QString& text);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void EnableSecondsControls();
    void StepSeconds(int delta);

    CDataFolder* m_folder = nullptr;
};

}  // namespace zv
