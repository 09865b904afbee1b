#pragma once
#include <QImage>

#include "CDialogBase.h"

namespace zv {

class CSettingsStore;

// The About box: the program's picture ("logo.bmp" in the program folder), title, the maker's address
// and web link, "Support", and the check box that switches the box off at start (stored in the
// profile as "Misc"/"Option1", "1" ticked, "0" not).
class CDiaAbout : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaAbout(CSettingsStore& settings, QWidget* parent = nullptr);

    // The folder holding "logo.bmp"; the program's folder unless set.
    void SetProgramFolder(const QString& folder) { m_programFolder = folder; }
    bool HasLogo() const { return !m_logo.isNull(); }

    // Whether the box is shown at start: unless "Misc"/"Option1" is "1".
    static bool IsShownAtStart(const CSettingsStore& settings);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    CSettingsStore& m_settings;
    QString m_programFolder;
    QImage m_logo;
};

}  // namespace zv
