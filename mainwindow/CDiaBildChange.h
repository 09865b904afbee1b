#pragma once
#include <QList>
#include <optional>

#include "CDialogBase.h"

class QTabBar;

namespace zv {

class CSqliteDatabase;
class T_OList;
class CBulkChangePage;
class CDiaBildChangeAllg;
class CKeywordTreePanel;

// "Bilddaten ändern": sets the checked fields of four tab pages, and keywords, in every listed picture.
// The keyword-tree pane on the right, when switched on, adds or removes links to its checked entries.
class CDiaBildChange : public CDialogBase {
    Q_OBJECT
  public:
    CDiaBildChange(CSqliteDatabase& db, QWidget* parent = nullptr);
    ~CDiaBildChange() override;

    // Record numbers (BI_Nr) of the pictures to change, in list order. Without a list nothing is changed.
    void SetPictureList(const QList<int>& pictureNrs) { m_pictureNrs = pictureNrs; }
    // The same from a list of T_OIntNode keyed by BI_Nr; the caller owns the list.
    void SetPictureList(const T_OList& pictures);
    // Day number written as the pictures' change date; today when not set.
    void SetToday(int dayNumber) { m_today = dayNumber; }

    bool IsDateSelected() const;
    bool IsPlaceSelected() const;
    bool IsDescriptionSelected() const;
    // Whether the run changed at least one picture (the user agreed and a listed picture exists).
    bool HasChanged() const { return m_changed; }

    // Index of the page shown.
    int CurrentPage() const;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;
    QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent) override;

  private:
    void ShowPage(int index);
    void EnableTreePane();
    void ApplyChanges();

    CSqliteDatabase& m_db;
    std::optional<QList<int>> m_pictureNrs;
    std::optional<int> m_today;
    CDiaBildChangeAllg* m_general;
    QList<CBulkChangePage*> m_pages;
    QTabBar* m_tabs = nullptr;
    CKeywordTreePanel* m_treePanel = nullptr;
    bool m_changed = false;
};

}  // namespace zv
