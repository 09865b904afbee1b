#pragma once
#include "CDialogBase.h"

namespace zv::viewer {

class COptions;

// "Info über ZELVORIA Viewer": name, version, maker, copyright notice, the maker's web link and the check
// box that keeps the box from showing at start. OK takes the check box into the options; the caller
// saves them.
class CAboutDlg : public CDialogBase {
    Q_OBJECT
  public:
    explicit CAboutDlg(COptions& options, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;

  private:
    COptions& m_options;
};

}  // namespace zv::viewer
