#pragma once
#include "CDialogBase.h"

class QTreeWidget;

namespace zv {

// Deletes the keyword-tree entries whose keyword path no picture carries, each with its subtree, after a
// question per entry when asked to. The run is one transaction; a cancel keeps what was deleted so far.
class CDiaKeywordTreeDel : public CDialogBase {
  public:
    explicit CDiaKeywordTreeDel(const QString& databasePath, QWidget* parent = nullptr);

    // Whether a run deleted an entry (the picture window then shows its rows again).
    bool HasDeleted() const { return m_deleted; }

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QTreeWidget* Tree() const;
    void Start();
    // True when the run went through, false when the user cancelled it.
    bool Run(bool ask);
    void EnableControls(bool enable);

    QString m_databasePath;
    bool m_deleted = false;
};

}  // namespace zv
