/*
 * Mirrors folders on disk in a tree that reads a branch on expanding and deletes its items on
 * collapsing. Items store only their own name, so paths are rebuilt from the ancestors before the
 * disk is read. OpenAlongPath reads no folders itself: it expands items and relies on the
 * connected OnExpanded to fill in the children before it looks for the next name. Refresh empties
 * the roots and then uses OpenAlongPath to rebuild the branch that was current.
 */
#include "CFolderTree.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStyle>
#include <QTreeWidget>

#include "CStringTable.h"
#include "FolderRoots.h"
#include "StringIds.h"

namespace zv {
namespace {

// Marks root items. OnExpanded and OnCollapsed give these no placeholder, because their indicator
// policy already shows the expand button.
constexpr int kRootRole = Qt::UserRole + 1;

QIcon RootIcon(CFolderRoot::Kind kind) {
    QStyle* style = QApplication::style();
    switch (kind) {
        case CFolderRoot::kRemovable:
            return style->standardIcon(QStyle::SP_DriveFDIcon);
        case CFolderRoot::kOptical:
            return style->standardIcon(QStyle::SP_DriveCDIcon);
        case CFolderRoot::kNetwork:
            return style->standardIcon(QStyle::SP_DriveNetIcon);
        case CFolderRoot::kHome:
            return style->standardIcon(QStyle::SP_DirHomeIcon);
        case CFolderRoot::kFixed:
            break;
    }
    return style->standardIcon(QStyle::SP_DriveHDIcon);
}

QIcon FolderIcon() {
    return QApplication::style()->standardIcon(QStyle::SP_DirIcon);
}

// The subfolders of path in name order (hidden ones left out); empty when it cannot be listed.
QStringList SubFolders(const QString& path) {
    return QDir(path).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

// Decides whether an item gets an expand button. It lists the whole folder, so opening a branch
// costs one listing for each subfolder in it.
bool HasSubFolder(const QString& path) {
    return !SubFolders(path).isEmpty();
}

void AddPlaceholder(QTreeWidgetItem* item) {
    item->addChild(new QTreeWidgetItem(QStringList{QString()}));
}

// Avoids a double slash below the root: "/" and "home" give "/home", while "/home" and "a" give
// "/home/a". An empty child yields the parent with a closing slash, which OpenAlongPath uses as a
// prefix.
QString JoinPath(const QString& parent, const QString& child) {
    return parent.endsWith(QLatin1Char('/')) ? parent + child : parent + QLatin1Char('/') + child;
}

QTreeWidgetItem* FindChild(QTreeWidgetItem* parent, const QString& text) {
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text) return parent->child(i);
    }
    return nullptr;
}

}  // namespace

CFolderTree::CFolderTree(QTreeWidget* tree, bool hideRemovable) : QObject(tree), m_tree(tree) {
    tree->setRootIsDecorated(true);
    tree->setSortingEnabled(false);
    connect(tree, &QTreeWidget::itemExpanded, this, &CFolderTree::OnExpanded);
    connect(tree, &QTreeWidget::itemCollapsed, this, &CFolderTree::OnCollapsed);
    for (const CFolderRoot& root : ListFolderRoots(QDir::homePath(), MountedFileSystems(), hideRemovable)) {
        auto* item = new QTreeWidgetItem(QStringList{root.path});
        item->setIcon(0, RootIcon(root.kind));
        item->setData(0, kRootRole, true);
        // A root can always be opened: a folder made in it later shows when it is opened again.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        tree->addTopLevelItem(item);
    }
    auto* refresh = new QAction(LoadString(Str::FolderTreeRefresh), tree);
    // Shown in the menu; the key itself is taken by the filter below, focused or not.
    refresh->setShortcut(QKeySequence::Refresh);
    refresh->setShortcutContext(Qt::WidgetShortcut);
    connect(refresh, &QAction::triggered, this, &CFolderTree::Refresh);
    tree->addAction(refresh);
    tree->setContextMenuPolicy(Qt::ActionsContextMenu);
    tree->installEventFilter(this);
}

bool CFolderTree::eventFilter(QObject* watched, QEvent* event) {
    // Returning true keeps the key from the tree's own handling; other events pass through
    // untouched.
    if (watched == m_tree && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Refresh)) {
        Refresh();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

void CFolderTree::Refresh() {
    const QTreeWidgetItem* current = m_tree->currentItem();
    // The path has to be saved as text first, because the current item itself may be deleted in
    // the loop below.
    const QString path = current ? ItemPath(current) : QString();
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* root = m_tree->topLevelItem(i);
        if (root->isExpanded()) {
            // Collapsing emits the signal that makes OnCollapsed delete the children. A root that
            // is already closed emits nothing, so its children are deleted directly.
            root->setExpanded(false);
        } else {
            qDeleteAll(root->takeChildren());
        }
    }
    bool complete = false;
    // If the folder has gone meanwhile, its deepest remaining ancestor becomes current. Without a
    // current item the path is empty, and the roots simply stay closed.
    if (QTreeWidgetItem* item = OpenAlongPath(path, &complete)) m_tree->setCurrentItem(item);
}

QString CFolderTree::ItemPath(const QTreeWidgetItem* item) {
    QString path;
    for (const QTreeWidgetItem* i = item; i; i = i->parent()) {
        // Builds the path from the end: for "b" below "a" below "/", it grows from "b" to "a/b" to
        // "/a/b".
        path = path.isEmpty() ? i->text(0) : JoinPath(i->text(0), path);
    }
    return path;
}

void CFolderTree::OnExpanded(QTreeWidgetItem* item) {
    // Removes the placeholder or stale children first, so that the fresh listing does not add to
    // them.
    qDeleteAll(item->takeChildren());
    const QString path = ItemPath(item);
    const QStringList folders = SubFolders(path);
    for (const QString& name : folders) {
        auto* child = new QTreeWidgetItem(QStringList{name});
        child->setIcon(0, FolderIcon());
        if (HasSubFolder(JoinPath(path, name))) AddPlaceholder(child);
        item->addChild(child);
    }
    // An unreadable folder also lists as empty. Its placeholder is put back so that it keeps its
    // expand button and can be tried again.
    if (folders.isEmpty() && !item->data(0, kRootRole).toBool() && !QFileInfo(path).isReadable()) {
        AddPlaceholder(item);
    }
}

void CFolderTree::OnCollapsed(QTreeWidgetItem* item) {
    // Read afresh on the next opening; a root shows its expand button without a placeholder.
    qDeleteAll(item->takeChildren());
    if (!item->data(0, kRootRole).toBool() && HasSubFolder(ItemPath(item))) AddPlaceholder(item);
}

QTreeWidgetItem* CFolderTree::OpenAlongPath(const QString& path, bool* complete) const {
    *complete = false;
    if (path.isEmpty()) return nullptr;
    // The root that holds the path most closely (the home folder before "/").
    QTreeWidgetItem* root = nullptr;
    for (int i = 0; i < m_tree->topLevelItemCount(); ++i) {
        QTreeWidgetItem* candidate = m_tree->topLevelItem(i);
        const QString rootPath = candidate->text(0);
        // Comparing with the closing slash keeps the root "/home/a" from claiming "/home/ab".
        const bool holds = path == rootPath || path.startsWith(JoinPath(rootPath, QString()));
        if (holds && (!root || rootPath.size() > root->text(0).size())) root = candidate;
    }
    if (!root) return nullptr;
    // With the root "/home/a", the path "/home/a/b/c" leaves the parts "b" and "c".
    QStringList parts = path.mid(root->text(0).size()).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QTreeWidgetItem* item = root;
    item->setExpanded(true);
    while (!parts.isEmpty()) {
        QTreeWidgetItem* child = FindChild(item, parts.takeFirst());
        // The path ends here on disk or in spelling; complete stays false and the caller gets the
        // last item that matched.
        if (!child) return item;
        item = child;
        item->setExpanded(true);
    }
    *complete = true;
    return item;
}

}  // namespace zv
