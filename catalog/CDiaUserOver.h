#pragma once
#include "CDialogBase.h"

class QListWidget;
class QListWidgetItem;

namespace zv {

// "Benutzer Übersicht": the web users with a quick find and new, change and delete. Deleting a user
// takes its keyword and picture links with it.
class CDiaUserOver : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaUserOver(const QString& databasePath, QWidget* parent = nullptr);

    void OnEditUser();
    void OnDeleteUser();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QListWidget* List() const;
    void OnNewUser();
    // The selected entry, or null after message 922.
    QListWidgetItem* SelectedOrWarn();

    QString m_databasePath;
};

}  // namespace zv
