#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "CDataFolder.h"
#include "CDialogBuilder.h"
#include "CFolderRows.h"
#include "CUserMessageReceiver.h"

class QComboBox;
class QTimer;
class QTreeWidget;

namespace zv {

class CFolderStore;
class CSettingsStore;
class T_OList;

// The picture-folder window ("Bildordner"): a combo box of the folders and the ordered list of the chosen
// folder's pictures. The user adds pictures from the other windows (through the main frame), reorders and
// removes them, creates, renames and deletes folders and plays the folder as a slide show.
class CFormFolder : public QWidget, public CUserMessageReceiver, public CCommandTarget {
    Q_OBJECT
  public:
    static constexpr int kSlideShowTimerId = 1234;

    CFormFolder(const QString& databasePath, CSettingsStore& store, QWidget* parent = nullptr);
    ~CFormFolder() override;

    // Operations of the main frame.
    // Adds a link of each listed picture to the folder chosen in the combo box, behind the focused row.
    void AddPictures(const std::vector<qint32>& pictures);
    // Drops the rows of the links (of deleted pictures) in one pass; links of other folders are passed over.
    void RemoveLinks(const std::vector<qint32>& links);
    // The folder chosen in the combo box (it becomes the current one), -1 without a choice.
    qint32 GetCurrentFolder();
    void SelectPictureByNumber(qint32 picture);
    // 0 the next picture, 1 the previous one.
    void OnFolderStep(int step);
    // Asks for a picture number (the last one searched is offered) and shows the first row that has it.
    void OnFindByNumber();
    void OnStopSlideShow();
    void SaveColumnWidths();
    QTreeWidget* GetList() const { return m_list; }
    // T_OIntNode lists of the pictures of all (marked) rows in list order; rows whose link is gone are
    // left out. The caller owns the list.
    std::unique_ptr<T_OList> GetAllPictures();
    std::unique_ptr<T_OList> GetMarkedPictures();

    void FillFolderCombo();
    void LoadFolder();
    void SaveOrder();
    void MoveUp(int times);
    void MoveDown(int times);
    void OnDeleteFromFolder();
    // The content-tree editor of the folder chosen in the combo box.
    void OnContentTree();
    void OnNewFolder();
    void OnEditFolder();
    void OnDeleteFolder();
    void Navigate(CFolderRows::ENav step);
    void OnStartSlideShow();
    // One step of the running slide show (the timer's tick).
    void OnSlideShowTimer();
    bool IsSlideShowRunning() const;
    int SlideShowInterval() const;
    void OnCloseWindow();

    const CFolderRows& Rows();
    bool IsOrderChanged() const { return m_orderChanged; }
    const CDataFolder& GetDataFolder() const { return m_folder; }
    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

    qintptr OnUserMessage(const CUserMessage& message) override;
    bool OnCommand(int id) override;
    bool HandlesCommand(int id, bool* enabled) const override;

  private:
    void ConnectControls();
    void SetupColumns();
    void OnFolderSelected(int index);
    void OnBulkChange();
    // Makes the list show the rows and their marking; TakeSelection reads the user's marking back.
    void Render();
    void TakeSelection();
    void ShowRow(int row);
    void ShowCurrentPicture();
    void UpdateCount();
    void SelectComboFolder(qint32 nr);
    std::unique_ptr<T_OList> PictureList(const std::vector<qint32>& links) const;
    void Message(int textId);
    bool AskYesNo(const QString& text);
    void Post(int message, const QVariant& wParam, const QVariant& lParam) const;
    qintptr Send(int message, const QVariant& wParam, const QVariant& lParam) const;

    QString m_databasePath;
    CSettingsStore& m_store;
    std::unique_ptr<CFolderStore> m_folders;
    CControlMap m_controls;
    QComboBox* m_combo = nullptr;
    QTreeWidget* m_list = nullptr;
    class CFolderThumbList* m_thumbList = nullptr;
    QTimer* m_slideTimer = nullptr;
    CFolderRows m_rows;
    CDataFolder m_folder;
    qint32 m_currentFolder = -1;
    QString m_searchedNumber;
    bool m_orderChanged = false;
    bool m_orderDiscarded = false;
    bool m_rendering = false;
    bool m_closed = false;
    int m_slidePosition = 0;
};

}  // namespace zv
