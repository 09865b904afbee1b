#pragma once
#include <QObject>
#include <QString>
#include <utility>
#include <vector>

class QLineEdit;
class QListView;
class QListWidget;
class QWidget;

namespace zv {

class CKeywordListModel;
class CSqliteDatabase;

// The keyword lists of a picture page: the keywords given to the picture, all keywords of the archive
// and the search field above the latter. Both lists keep their entries sorted without regard to letter
// case; an entry's item data (Qt::UserRole) is the keyword number ST_Nummer. The list of all keywords is
// a view on a model of the panel (thousands of entries fill it at once). The panel works on the controls
// of its page and reports every change the user makes with Changed.
class CKeywordListPanel : public QObject {
    Q_OBJECT
  public:
    using Keyword = std::pair<QString, int>;  // name, number

    CKeywordListPanel(QListWidget* assigned, QListView* all, QLineEdit* search, QWidget* messageParent);

    // All keywords of the archive into the right list.
    void FillAll(CSqliteDatabase& db);
    // The picture's keywords: its type-0 links whose keyword exists.
    void LoadAssigned(CSqliteDatabase& db, int pictureNr);

    std::vector<Keyword> Assigned() const;
    void ClearAssigned();
    // Whether the picture's list has an entry of exactly this name, letter case aside.
    bool HasAssigned(const QString& name) const;
    // Adds to the picture's list unless present; true when added (no Changed signal).
    bool AddAssigned(const QString& name, int number);

    // The commands: "<" (add the selection of all keywords), ">" (remove the selected assigned keyword),
    // ">>" (remove all after a question).
    void AddSelected();
    void RemoveSelected();
    void RemoveAll();
    // The keyword that "..." shows: the selected assigned one, else the selected one of all, else -1.
    int ShownKeyword() const;

    // A keyword was created, renamed or deleted elsewhere.
    void OnKeywordAdded(const QString& name, int number, bool alsoAssign);
    void OnKeywordRenamed(const QString& oldName, const QString& newName);
    void OnKeywordRemoved(const QString& name);

    void SetEnabled(bool enable);
    // The texts that "<" and ">" show without a selected keyword (by default the picture pages' own).
    void SetSelectMessages(int noKeyword, int noAssigned) {
        m_noKeywordText = noKeyword;
        m_noAssignedText = noAssigned;
    }

  signals:
    void Changed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void SearchChanged(const QString& text);
    // The row of all keywords that is current and selected; -1 when none.
    int SelectedAllRow() const;
    void MakeCurrentAllRow(int row);

    QListWidget* m_assigned;
    QListView* m_all;
    CKeywordListModel* m_allModel;
    QLineEdit* m_search;
    QWidget* m_messageParent;
    int m_noKeywordText;
    int m_noAssignedText;
};

}  // namespace zv
