#pragma once
#include <QObject>
#include <QString>

class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

// A tree of folders on an existing tree control: the home folder, "/" and the mounted file systems as
// roots, each branch read when it is opened (a placeholder child shows that it has folders) and dropped
// when it is closed, so that it is read afresh. Its context menu and F5 ("Aktualisieren") read the open
// path afresh. For the folder picker and the picture import.
class CFolderTree : public QObject {
    Q_OBJECT
  public:
    // Fills the tree with the roots; hideRemovable leaves removable media out.
    CFolderTree(QTreeWidget* tree, bool hideRemovable);

    // The full path of a tree item: the texts of its ancestors and its own, joined by "/".
    static QString ItemPath(const QTreeWidgetItem* item);

    // Opens the tree along path, level by level with the exact letter case, and answers the deepest item
    // reached (opened too), or null when no root holds the path; complete tells whether it is the path's
    // own item.
    QTreeWidgetItem* OpenAlongPath(const QString& path, bool* complete) const;

    // Reads every root afresh and opens the tree again along the current item's path, which stays
    // current: folders made or removed meanwhile show.
    void Refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void OnExpanded(QTreeWidgetItem* item);
    void OnCollapsed(QTreeWidgetItem* item);

    QTreeWidget* m_tree;
};

}  // namespace zv
