#pragma once
#include "CDialogBase.h"

class QComboBox;
class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

// Shows the keyword tree beside the content tree of a chosen picture folder and copies whole branches
// from one to the other; deletes change the trees shown only. OK writes the changed trees in one
// transaction; Cancel discards everything. A folder switch after a change asks whether the content tree
// shown so far is to be saved.
class CDiaContentMerge : public CDialogBase {
  public:
    explicit CDiaContentMerge(const QString& databasePath, QWidget* parent = nullptr);

    // After OK: whether the keyword tree was written (the picture window then reloads its tree).
    bool IsKeywordTreeChanged() const { return m_keywordTreeChanged; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QTreeWidget* KeywordTree() const;
    QTreeWidget* ContentTree() const;
    QComboBox* Folders() const;
    void Load();
    void LoadFolderTree();
    void FolderChosen();
    void CopyToKeywordTree();
    void CopyToContentTree();
    void DeleteLeft();
    void DeleteRight();
    void FindLeft(bool fromTop);
    void FindRight(bool fromTop);
    // Writes the content tree shown, for the folder shown.
    void SaveContentTree();
    void Inform(int textId);
    bool Ask(int textId, unsigned defaultButton);

    QString m_databasePath;
    qint32 m_folder = -1;
    bool m_keywordTreeChanged = false;
    bool m_contentTreeChanged = false;
    bool m_keywordEntriesDeleted = false;
    QTreeWidgetItem* m_lastFoundLeft = nullptr;
    QTreeWidgetItem* m_lastFoundRight = nullptr;
};

}  // namespace zv
