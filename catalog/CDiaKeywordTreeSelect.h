#pragma once
#include "CDialogBase.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

class CSettingsStore;

// Chooses one keyword-tree node (0 for the root "Inhalt"); remembers the choice in the profile and leads
// to the editor.
class CDiaKeywordTreeSelect : public CDialogBase {
  public:
    CDiaKeywordTreeSelect(const QString& databasePath, CSettingsStore& settings, QWidget* parent = nullptr);

    // 0 chooses a keyword node, 1 is the hierarchical search.
    void SetSearchMode(int mode) { m_mode = mode; }
    // After OK: KT_Nr of the chosen node.
    qint32 GetSelectedNode() const { return m_selected; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override {}
    void OnCommand(int id) override;
    void OnHelpKey() override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QTreeWidget* Tree() const;
    void Load();
    void Find(bool fromTop);
    void Manage();
    void StoreSelection();

    QString m_databasePath;
    CSettingsStore& m_settings;
    int m_mode = 0;
    qint32 m_selected = -1;
    QTreeWidgetItem* m_lastFound = nullptr;
};

}  // namespace zv
