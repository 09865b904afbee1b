#pragma once
#include "CDialogBase.h"

namespace zv {

// "'Datum Zusatz' in 'Datum' kopieren": a repair tool that turns the date texts of pictures without a
// shooting date into their shooting date.
class CDiaDateCopy : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaDateCopy(const QString& databasePath, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnHelpKey() override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void Copy();

    QString m_databasePath;
    bool m_running = false;
};

}  // namespace zv
