#pragma once
#include "CDialogBase.h"

namespace zv {

// "Bildmedium <-> Pfad Bilddatei": replaces the media of all pictures by full paths, or a path prefix by
// a medium, after a question, under a progress window.
class CDiaMediumTool : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaMediumTool(const QString& databasePath, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnHelpKey() override;

  private:
    int Mode() const;
    void EnableForMode();
    void FillMedia(int select);
    void OnNewMedium();
    void OnRun();
    void Convert(int mode, const QString& prefix, int medium);

    QString m_databasePath;
    bool m_running = false;
};

}  // namespace zv
