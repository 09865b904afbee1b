#pragma once
#include <QSet>
#include <QString>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <utility>

#include "CCurrentPicture.h"
#include "CDialogBuilder.h"
#include "CPictListRow.h"
#include "CUserMessageReceiver.h"
#include "PictureRotation.h"

class QLabel;
class QTabBar;

namespace zv {

class CAppData;
class CDiaPictDetAllg;
class CDiaPictDetAllg2;
class CDiaPictDetDigital;
class CDiaPictDetTech;
class CFieldPanelStyle;
class CKeywordTreePanel;
class CPictDetPage;
class CPictureListModel;
class CPictureListView;
class CRecBild;
class T_OList;

// The picture window ("Bild"): the list of the pictures of the window's base query, the current picture's
// number, date and time fields and its four detail pages. The main frame opens it, fills it with
// UpdateList (or SetSearchSql for a search result) and passes it the user messages of the picture window.
class CFormBild : public QWidget, public CUserMessageReceiver, public CCommandTarget, public CCurrentPicture {
    Q_OBJECT
  public:
    explicit CFormBild(CAppData& appData, QWidget* parent = nullptr);
    ~CFormBild() override;

    // The list and its base query.
    void UpdateList(int force);
    // False when the user kept unsaved changes and the list stayed.
    bool SetSearchSql(const QString& sql, int remember, int force);
    void ResetNewPictureFilter();
    // The quick search of the search field: its statement becomes the base query.
    void QuickSearch();
    // Makes the list's first row current, or the first row that arrives while the list is read.
    void ShowFirstHit();

    // The keyword-tree panel: the tree is filled at start and again after the main frame's tree dialogs;
    // its checks are the current picture's node links.
    void ReloadKeywordTree();
    void LoadPictureNodes(qint32 picture);
    void CopyPictureNodes();
    void PastePictureNodes();
    // "H-Suche": the pictures of the selected tree entry, the first of them shown.
    void SearchSelectedNode();
    // The pictures of a node chosen in the keyword-tree chooser.
    void SearchChosenNode();
    CKeywordTreePanel& KeywordTreePanel() const { return *m_treePanel; }
    int GetCopySource() const { return m_nCopySourceNr; }
    // Moves the current picture: 0 by number, 1 next, 2 previous, 3 ten forward, 4 ten back, 5 first,
    // 6 last. Always 1.
    int Navigate(int type);
    void GoToNumber(const QString& number);
    // Asks for a picture number (after the question to save changes) and goes to that picture.
    void FindByNumber();
    void SelectPicture(int recordNumber);
    int GetCurrentPicture() const { return m_nCurrentNr; }
    bool CurrentPicture(int* pictureNr, CRotationFlip* orientation) const override;
    int HasCurrentPicture() const { return m_nCurrentNr >= 0 ? 1 : 0; }
    CPictureListView* GetPictureListCtrl() const { return m_listPictures; }
    void UpdateCountLabel();
    void RefreshAllRows();
    void RefreshMarkedRows();
    void SaveColumnWidths();
    void FindMissingFiles(int mode, int medium);
    // Lists of T_OIntNode keyed by BI_Nr, in list order; the caller owns them.
    std::unique_ptr<T_OList> GetAllPictureList() const;
    std::unique_ptr<T_OList> GetMarkedPictureList() const;
    // The record numbers of those lists, without a node per picture.
    std::vector<qint32> GetAllPictureNumbers() const;
    std::vector<qint32> GetMarkedPictureNumbers() const;
    const QString& GetBaseSql() const { return m_strBaseSql; }
    const QString& GetLastSql() const { return m_strLastSql; }

    // The current picture.
    void LoadPicture();
    // Runs change, which sets fields of the form and its pages, as one edit of the shown picture: the
    // picture counts as modified afterwards (when one is shown), so the values can be saved and are not
    // dropped without a question.
    void ApplyFieldValues(const std::function<void()>& change);
    void EnableControls();
    int ValidateInput();
    void SavePicture();
    int AskSaveChanges(int silent);
    int QuerySaveChanges(int silent);
    void NewPicture();
    void DeleteMarkedPictures();
    void SetImageRotateFlipRelative(int step, int mirrorKind);
    void SetRotationFlip(int rotation, int flip);
    int GetRotation() const { return m_rotation.rotation; }
    int GetFlip() const { return m_rotation.flip; }
    bool IsModified() const;
    void ShowCurrentImage();
    void ShowSelectedPage();
    void ReloadPageLists();
    void ReloadMediaList();
    void OnKeywordAdded(const QString& name, int number);
    void OnKeywordRenamed(const QString& oldName, const QString& newName);
    void OnKeywordRemoved(const QString& name);

    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }
    int CurrentTab() const;
    void SelectTab(int tab);
    // A detail page, built when first asked for and showing the current picture.
    CDiaPictDetAllg& PageGeneral();
    CDiaPictDetAllg2& PageGeneral2();
    CDiaPictDetTech& PageTech();
    CDiaPictDetDigital& PageDigital();

    qintptr OnUserMessage(const CUserMessage& message) override;
    bool OnCommand(int id) override;
    bool HandlesCommand(int id, bool* enabled) const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent);
    void ConnectControls();
    void SetupListColumns();
    // Tool tips and the list's pop-up menu.
    void SetupTools();
    void SetupKeywordTree();
    void SearchNode(qint32 node, bool showFirst);
    void OpenColumnChooser();
    void OnButton(int id);
    void OnListSelection();
    void OnHeaderClicked(int position);
    void OnNewPicturesToggled();
    void ShowAllPictures();
    void ReleaseMarked();
    void ReleaseAll();
    void OnFieldEdited();
    void OnNumberSpin(int delta);
    void OnCalendar();
    void OnPageModified();
    void EnableForm(bool enable);
    // Empties the fields and pages: the form shows no picture (none is selected, or it was deleted).
    void ShowNoPicture();
    // After a search: the first hit becomes the current picture, its fields filled and ready for typing.
    // "Freigeben" and "Alle freigeben" work while the new pictures are listed and there are any.
    void EnableReleaseButtons();
    void MakeCurrentRow(int row, bool exclusive);
    // Selects the row of the current picture when the reading reaches it after a sort.
    void OnRowsRead(int first, int last);
    // The list was read to its end: a current picture whose row never came is shown no more.
    void OnListRead();
    // The first row whose picture has exactly this number; -1 when none.
    // True when the list's query holds the picture (asked of the archive, not of the rows read).
    bool ListHolds(qint32 picture);
    // Shows a picture that has no row in the list (yet): with awaitRow set, the row is marked once read.
    void ShowPictureWithoutRow(qint32 picture, bool awaitRow);
    // The pictures whose number equals this text as the archive compares numbers (letter case aside):
    // those spelt exactly so first, then the others.
    std::pair<QSet<qint32>, QSet<qint32>> PicturesWithNumber(const QString& number);
    // Makes the count label count the table again.
    void RecountPictures();
    void Message(int textId, unsigned type);
    void SendToMainFrame(int message, const QVariant& wParam = 0, const QVariant& lParam = 0) const;
    void PostToMainFrame(int message, const QVariant& wParam = 0, const QVariant& lParam = 0) const;
    // The page of a tab, built when first needed and filled with the picture the pages show.
    CPictDetPage& Page(int tab);
    // The page of a tab when it was built; nullptr otherwise.
    CPictDetPage* BuiltPage(int tab) const;
    // A built page that shows the picture the pages show: only such a page can hold edits.
    CPictDetPage* CurrentPage(int tab) const;
    void BuildPage(int tab);
    // Fills a page that shows an earlier picture with the one the pages show.
    // positioned, when given, is the record already on that picture.
    void RefreshPage(int tab, const CRecBild* positioned = nullptr);
    // The pages show picture (-1: none): the visible page at once, the others when shown.
    void ShowOnPages(int picture, const CRecBild* positioned = nullptr);
    // The record of the current picture, opened on first use.
    CRecBild& PictureRecord();
    // Whether the archive holds no picture.
    bool ArchiveIsEmpty();
    QString FieldText(int id) const;
    void SetFieldText(int id, const QString& text);

    CAppData& m_appData;
    QString m_databasePath;
    CControlMap m_controls;
    QTabBar* m_tabPages = nullptr;
    CPictureListView* m_listPictures = nullptr;
    CFieldPanelStyle* m_fieldStyle = nullptr;
    std::unique_ptr<CPictureListModel> m_model;
    class CPictureThumbList* m_thumbList = nullptr;
    CDiaPictDetAllg* m_pPageGeneral = nullptr;
    CDiaPictDetAllg2* m_pPageGeneral2 = nullptr;
    CDiaPictDetTech* m_pPageTech = nullptr;
    CDiaPictDetDigital* m_pPageDigital = nullptr;
    std::array<bool, 4> m_pageStale{};  // the page shows an earlier picture
    int m_pagesPicture = -1;            // the picture the pages show; -1 for none
    CPictListRow m_rowModel;
    CKeywordTreePanel* m_treePanel = nullptr;
    int m_nCopySourceNr = -1;
    // The record the current picture is read through, kept open between pictures (see PictureRecord).
    std::unique_ptr<CRecBild> m_record;

    QString m_strBaseSql;
    QString m_strSavedSql;
    QString m_strLastSql;
    QString m_strFindNumber;
    qint64 m_pictureCount = -1;                          // pictures in the table; -1 until counted
    std::pair<qint64, qint64> m_countedVersion{-1, -1};  // the database's content version at the count
    int m_nSortColumn = 0;
    bool m_bSortAscending = true;
    int m_nCurrentNr = -1;
    int m_nCurrentRow = -1;
    int m_pendingCurrent = -1;  // the current picture whose row a sort or jump has not read yet; -1 for none
    bool m_firstHitPending = false;  // the first row of a search still being read becomes current
    bool m_bNewPicture = false;
    bool m_bModified = false;
    bool m_bQuietEmpty = true;
    bool m_bBusy = false;
    bool m_bListIsQuery = true;
    bool m_bLoading = false;
    CRotationFlip m_rotation;
    CRotationFlip m_storedRotation;
    // The time shown for the current picture and its stored seconds: an untouched field keeps them.
    QString m_shownTime;
    int m_storedTime = -1;
};

}  // namespace zv
