#pragma once
#include "CDialogBase.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

// "Statistik Stichwortbaum": the keyword tree; "Statistik berechnen" appends to every entry the number of
// pictures that carry all keywords of its path (cancellable), "Export" writes the tree as it is shown to
// a text file. While either runs, the dialog's buttons and its close box do nothing.
class CDiaStatisticKeywordTree : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaStatisticKeywordTree(const QString& databasePath, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnCancel() override;
    void OnHelpKey() override;

  private:
    friend class CBusyControls;
    QTreeWidget* Tree() const;
    QTreeWidgetItem* ItemOfNode(int node) const;
    void EnableControls(bool enable);
    void CalculateCounts();
    void ExportText();
    void Find(bool fromStart);

    QString m_databasePath;
    bool m_fresh = true;
    bool m_busy = false;
    QTreeWidgetItem* m_lastFound = nullptr;
};

}  // namespace zv
