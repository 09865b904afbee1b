#pragma once
#include "CDialogBase.h"

class QListWidget;

namespace zv {

// "Bildmedium": the list of storage media with add, change and delete. Deleting a medium gives its
// pictures the full path of their files.
class CDiaMediumOver : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaMediumOver(const QString& databasePath, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QListWidget* List() const;
    void OnAdd();
    void OnEdit();
    void OnDelete();
    // The selected entry's row, or -1 after message 495.
    int SelectedRow();

    QString m_databasePath;
};

}  // namespace zv
