#pragma once
#include "CDialogBase.h"

class QTreeWidget;

namespace zv {

// The folder picker: the home folder, "/" and the mounted file systems as a tree whose folders are read
// when a branch is opened, an editable path in step with the selection, and a check of the path on OK
// that offers to create a missing folder.
class CDiaDirSelect : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaDirSelect(QWidget* parent = nullptr);

    // The folder the tree is opened at.
    void SetPath(const QString& path) { m_path = path; }
    // 0 lets removable media appear.
    void SetHideRemovable(int hide) { m_hideRemovable = hide; }
    // The chosen path as shown in the edit field.
    QString GetPath() const { return m_path; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    QTreeWidget* Tree() const;
    void Inform(int textId);

    QString m_path;
    int m_hideRemovable = 1;
};

}  // namespace zv
