/*
 * Finds, selects and checks entries of list boxes, combo boxes, list views and trees by the number
 * stored in them, and turns checked entries into joined id strings and back. The class holds no
 * state of its own: numbers and image indexes lie in item roles, the check icons in a property of
 * the tree. Tree lookups by number cover only the first root and its descendants, whereas the
 * searches for the next checked or matching entry start behind that root and run on into later
 * roots.
 */
#include "CCtrlItem.h"

#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <functional>

#include "ZvText.h"

namespace zv {
namespace {

constexpr char kImagesProperty[] = "zvCheckImages";

// An entry whose data is missing or not a number counts as -1, so a search for -1 finds such
// entries too.
int DataOf(const QListWidgetItem* item) {
    bool ok = false;
    const int value = item->data(CCtrlItem::kDataRole).toInt(&ok);
    return ok ? value : -1;
}

QListWidgetItem* FindListEntry(const QListWidget* list, int data) {
    if (!list) return nullptr;
    for (int i = 0; i < list->count(); ++i) {
        if (DataOf(list->item(i)) == data) return list->item(i);
    }
    return nullptr;
}

// Visits the first root entry and everything below it, in pre-order.
void ForFirstRootSubtree(QTreeWidget* tree, const std::function<void(QTreeWidgetItem*)>& visit) {
    if (!tree || tree->topLevelItemCount() == 0) return;
    std::vector<QTreeWidgetItem*> stack{tree->topLevelItem(0)};
    while (!stack.empty()) {
        QTreeWidgetItem* item = stack.back();
        stack.pop_back();
        visit(item);
        // Children go onto the stack in reverse, so the first child is popped first and its whole
        // subtree is visited before the second child. They are read after the visit, so visit must
        // not delete the item.
        for (int i = item->childCount() - 1; i >= 0; --i) stack.push_back(item->child(i));
    }
}

QTreeWidgetItem* FindInFirstRootSubtree(QTreeWidget* tree, int data) {
    QTreeWidgetItem* found = nullptr;
    ForFirstRootSubtree(tree, [&found, data](QTreeWidgetItem* item) {
        // The walk can't be stopped early; the test on found keeps the first match when several
        // entries carry the same number.
        if (!found && CCtrlItem::ItemData(item) == data) found = item;
    });
    return found;
}

// The image index is stored even when the tree has no icon for it; the icon then stays as it was.
// The tree must not be null.
void SetImage(QTreeWidget* tree, QTreeWidgetItem* item, int image) {
    const QList<QIcon> icons = tree->property(kImagesProperty).value<QList<QIcon>>();
    item->setData(0, CCtrlItem::kImageRole, image);
    if (image >= 0 && image < icons.size()) item->setIcon(0, icons[image]);
}

bool IsChecked(const QTreeWidgetItem* item) {
    return item->checkState(0) == Qt::Checked;
}

void Reveal(QTreeWidget* tree, QTreeWidgetItem* item) {
    item->setExpanded(true);
    tree->scrollToItem(item);
    tree->setCurrentItem(item);
}

}  // namespace

int CCtrlItem::ItemData(const QTreeWidgetItem* item) {
    if (!item) return -1;
    bool ok = false;
    const int value = item->data(0, kDataRole).toInt(&ok);
    return ok ? value : -1;
}

// --- list boxes ---

bool CCtrlItem::ListBoxHasData(const QListWidget* list, int data) {
    return FindListEntry(list, data) != nullptr;
}

int CCtrlItem::GetListBoxSelectedData(const QListWidget* list) {
    if (!list) return -1;
    const QList<QListWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : DataOf(selected.first());
}

void CCtrlItem::SelectListBoxByData(QListWidget* list, int data) {
    if (!list) return;
    QListWidgetItem* item = FindListEntry(list, data);
    if (!item && list->count() > 0) item = list->item(0);
    // Clearing first drops earlier selections in a box that allows several; in an empty box this
    // is all that happens.
    list->clearSelection();
    if (item) list->setCurrentItem(item);
}

QString CCtrlItem::GetCheckListData(const QListWidget* list) {
    QStringList ids;
    if (list) {
        for (int i = 0; i < list->count(); ++i) {
            // Checked entries 3 and 7 give "3#7". A checked entry without a number adds "-1",
            // which SetCheckListData skips when it reads the string back.
            if (list->item(i)->checkState() == Qt::Checked) ids << QString::number(DataOf(list->item(i)));
        }
    }
    return ids.join(QLatin1Char('#'));
}

bool CCtrlItem::IsCheckListDataChecked(const QListWidget* list, int data) {
    const QListWidgetItem* item = FindListEntry(list, data);
    return item && item->checkState() == Qt::Checked;
}

bool CCtrlItem::IsCheckListItemChecked(const QListWidget* list, int index) {
    return list && index >= 0 && index < list->count() && list->item(index)->checkState() == Qt::Checked;
}

void CCtrlItem::CheckListItemByData(QListWidget* list, int data) {
    if (QListWidgetItem* item = FindListEntry(list, data)) item->setCheckState(Qt::Checked);
}

void CCtrlItem::SetCheckListData(QListWidget* list, const QString& ids) {
    if (!list) return;
    // Unchecking everything first makes the result depend on ids alone, not on what was checked
    // before. Ids that no entry carries are ignored.
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
    for (const QString& token : ids.split(QLatin1Char('#'))) {
        const int id = AtoI(token);
        if (id > 0) CheckListItemByData(list, id);
    }
}

// --- combo boxes ---

int CCtrlItem::GetComboSelectedData(const QComboBox* combo) {
    if (!combo || combo->currentIndex() < 0) return -1;
    bool ok = false;
    const int value = combo->currentData(kDataRole).toInt(&ok);
    return ok ? value : -1;
}

// The combo box is found by its object name, which has to be the control id in decimal digits. If
// there is none, the null pointer leads to -1.
int CCtrlItem::GetComboSelectedDataById(const QWidget* dialog, int controlId) {
    if (!dialog) return -1;
    return GetComboSelectedData(dialog->findChild<QComboBox*>(QString::number(controlId)));
}

void CCtrlItem::SelectComboByData(QComboBox* combo, int data) {
    if (!combo) return;
    const int index = combo->findData(data, kDataRole);
    combo->setCurrentIndex(index >= 0 ? index : (combo->count() > 0 ? 0 : -1));
}

void CCtrlItem::SelectComboByDataById(QWidget* dialog, int controlId, int data) {
    if (!dialog) return;
    SelectComboByData(dialog->findChild<QComboBox*>(QString::number(controlId)), data);
}

// --- list views ---

int CCtrlItem::GetListCtrlSelectedIndex(const QTreeWidget* list) {
    // With several rows selected, the topmost one counts, whatever the order in which they were
    // selected.
    if (!list) return -1;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        if (list->topLevelItem(i)->isSelected()) return i;
    }
    return -1;
}

int CCtrlItem::GetListCtrlSelectedData(const QTreeWidget* list) {
    const int index = GetListCtrlSelectedIndex(list);
    return index < 0 ? -1 : ItemData(list->topLevelItem(index));
}

int CCtrlItem::SelectListCtrlByData(QTreeWidget* list, int data) {
    if (!list) return 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        // There is no break here, because every row with this number is to be selected; the list
        // ends up scrolled to the last of them.
        if (ItemData(list->topLevelItem(i)) == data) SelectListCtrlItem(list, i);
    }
    return list->topLevelItemCount();
}

void CCtrlItem::SelectListCtrlItem(QTreeWidget* list, int index) {
    if (!list || index < 0 || index >= list->topLevelItemCount()) return;
    QTreeWidgetItem* item = list->topLevelItem(index);
    item->setSelected(true);
    if (list->currentItem() == item) {
        // Takes the current mark off the row; NoUpdate leaves the selection itself untouched, so
        // the row stays selected.
        list->selectionModel()->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }
    list->scrollToItem(item);
}

// --- trees ---

int CCtrlItem::GetTreeItemLevel(const QTreeWidgetItem* item) {
    int level = 0;
    for (const QTreeWidgetItem* parent = item ? item->parent() : nullptr; parent; parent = parent->parent())
        ++level;
    return level;
}

void CCtrlItem::SetTreeCheckImages(QTreeWidget* tree, const QIcon& plain, const QIcon& marked) {
    // The position in this list is the image index that SetImage uses: 0 plain, 1 marked. The
    // property's mere presence is what HasTreeImages tests.
    tree->setProperty(kImagesProperty, QVariant::fromValue(QList<QIcon>{plain, marked}));
}

bool CCtrlItem::HasTreeImages(const QTreeWidget* tree) {
    return tree && tree->property(kImagesProperty).isValid();
}

int CCtrlItem::GetTreeItemImage(const QTreeWidgetItem* item) {
    return item ? item->data(0, kImageRole).toInt() : 0;
}

QTreeWidgetItem* CCtrlItem::NextInTreeOrder(QTreeWidget* tree, QTreeWidgetItem* item) {
    if (!tree || !item) return nullptr;
    if (item->childCount() > 0) return item->child(0);
    // Without children, the walk climbs until some ancestor, or the item itself, has a following
    // sibling. After the last child of the first root comes the second root; when no level has a
    // sibling left, the walk is over.
    for (QTreeWidgetItem* i = item; i; i = i->parent()) {
        QTreeWidgetItem* parent = i->parent();
        const int index = parent ? parent->indexOfChild(i) : tree->indexOfTopLevelItem(i);
        const int siblings = parent ? parent->childCount() : tree->topLevelItemCount();
        if (index + 1 < siblings) return parent ? parent->child(index + 1) : tree->topLevelItem(index + 1);
    }
    return nullptr;
}

QString CCtrlItem::GetTreeCheckedData(QTreeWidget* tree) {
    QStringList ids;
    for (QTreeWidgetItem* item = GetNextCheckedTreeItem(tree, nullptr, true); item;
         item = GetNextCheckedTreeItem(tree, item, true)) {
        // Entries without a number are left out of the string, though the search has already
        // expanded and selected them. The search starts behind the first root, so a check on that
        // root is not reported.
        if (ItemData(item) >= 0) ids << QString::number(ItemData(item));
    }
    return ids.join(QLatin1Char('|'));
}

void CCtrlItem::SetTreeCheckedData(QTreeWidget* tree, const QString& ids) {
    for (const QString& token : ids.split(QLatin1Char('|'))) {
        // Zero is a valid id here, unlike in the check lists, so empty tokens are dropped before
        // they are converted to numbers.
        if (token.isEmpty()) continue;
        const int id = AtoI(token);
        if (id >= 0) CheckTreeItemByData(tree, id);
    }
}

// Only the first entry with this number under the first root, or that root itself, is checked.
// With check images, its ancestors get image 1 but their own check state stays unchanged.
void CCtrlItem::CheckTreeItemByData(QTreeWidget* tree, int data) {
    QTreeWidgetItem* item = FindInFirstRootSubtree(tree, data);
    if (!item) return;
    if (HasTreeImages(tree)) {
        SetImage(tree, item, 1);
        MarkTreeParents(tree, item);
    }
    item->setCheckState(0, Qt::Checked);
}

void CCtrlItem::MarkTreeParents(QTreeWidget* tree, QTreeWidgetItem* item) {
    for (QTreeWidgetItem* parent = item ? item->parent() : nullptr; parent; parent = parent->parent()) {
        SetImage(tree, parent, 1);
    }
}

// Clears the first root and everything below it; checks under later roots remain.
void CCtrlItem::ClearTreeChecks(QTreeWidget* tree) {
    const bool images = HasTreeImages(tree);
    ForFirstRootSubtree(tree, [tree, images](QTreeWidgetItem* item) {
        item->setCheckState(0, Qt::Unchecked);
        if (images) SetImage(tree, item, 0);
    });
}

// Rebuilds the images from the check states: the first pass sets all to 0, the second sets 1 on
// each checked entry and on its ancestors, so an unchecked parent of a checked entry ends with 1.
void CCtrlItem::RefreshTreeCheckImages(QTreeWidget* tree) {
    if (HasTreeImages(tree))
        ForFirstRootSubtree(tree, [tree](QTreeWidgetItem* item) { SetImage(tree, item, 0); });
    ForFirstRootSubtree(tree, [tree](QTreeWidgetItem* item) {
        if (!IsChecked(item)) return;
        SetImage(tree, item, 1);
        MarkTreeParents(tree, item);
    });
}

void CCtrlItem::SelectTreeItemByData(QTreeWidget* tree, int data) {
    if (QTreeWidgetItem* item = FindInFirstRootSubtree(tree, data)) Reveal(tree, item);
}

// Passing the entry found back in as item continues the search, which is how the loops in this
// class visit one checked entry after another. The item passed in is not tested itself.
QTreeWidgetItem* CCtrlItem::GetNextCheckedTreeItem(QTreeWidget* tree, QTreeWidgetItem* item, bool select) {
    if (!tree || tree->topLevelItemCount() == 0) return nullptr;
    QTreeWidgetItem* next = NextInTreeOrder(tree, item ? item : tree->topLevelItem(0));
    while (next && !IsChecked(next)) next = NextInTreeOrder(tree, next);
    if (next && select) Reveal(tree, next);
    return next;
}

// Calling again with the entry found moves on to the next match. The search doesn't wrap round to
// the start at the end of the tree.
QTreeWidgetItem* CCtrlItem::FindTreeItemByText(QTreeWidget* tree, const QString& text,
                                               QTreeWidgetItem* item) {
    if (!tree || text.isEmpty() || tree->topLevelItemCount() == 0) return nullptr;
    const QString wanted = text.toUpper();
    QTreeWidgetItem* next = NextInTreeOrder(tree, item ? item : tree->topLevelItem(0));
    while (next && !next->text(0).toUpper().startsWith(wanted)) next = NextInTreeOrder(tree, next);
    if (next) Reveal(tree, next);
    return next;
}

bool CCtrlItem::FillListCtrlWithCheckedTreeItems(QTreeWidget* tree, QTreeWidget* list) {
    if (!list) return false;
    QList<QTreeWidgetItem*> rows;
    if (tree && tree->topLevelItemCount() > 0) {
        const QTreeWidgetItem* firstRoot = tree->topLevelItem(0);
        // Searching with select off keeps the tree's selection, scroll position and expanded
        // branches as they are while the rows are collected.
        for (QTreeWidgetItem* item = GetNextCheckedTreeItem(tree, nullptr, false); item;
             item = GetNextCheckedTreeItem(tree, item, false)) {
            if (ItemData(item) < 0) continue;
            QStringList parts;
            // Climbing from the entry and prepending puts the texts in top-down order: "Birds"
            // below "Nature" below the first root gives "Nature | Birds". Under a later root, that
            // root's text is included.
            for (const QTreeWidgetItem* i = item; i && i != firstRoot; i = i->parent())
                parts.prepend(i->text(0));
            auto* row = new QTreeWidgetItem(QStringList{parts.join(QStringLiteral(" | "))});
            row->setData(0, kDataRole, ItemData(item));
            rows.append(row);
        }
    }
    // Most pictures have no entries: clearing an empty list would only make the view lay out and repaint.
    if (rows.isEmpty() && list->topLevelItemCount() == 0) return false;
    // Clearing deletes the old rows, and the list then takes ownership of the new ones. With
    // nothing checked, a list that had rows is emptied and the result is still true.
    list->clear();
    list->addTopLevelItems(rows);
    return true;
}

}  // namespace zv
