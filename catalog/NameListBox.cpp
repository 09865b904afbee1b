/*
 * Keeps name lists whose entries carry a number beside the text. Entries made here bring their own
 * sort order, and the searches run from the top and return the first hit.
 */
#include "NameListBox.h"

#include <QListWidget>

#include "CaseFolding.h"

namespace zv {

namespace {

// Sorts like a sorted list box: without regard to letter case.
class CNameItem : public QListWidgetItem {
  public:
    CNameItem(const QString& name, int nr) : QListWidgetItem(name) { setData(Qt::UserRole, nr); }
    // QListWidget sorts through this operator, so entries added as plain items would not follow
    // this order.
    bool operator<(const QListWidgetItem& other) const override {
        return CompareCaseFolded(text(), other.text()) < 0;
    }
};

}  // namespace

QListWidgetItem* AddNameEntry(QListWidget* list, const QString& name, int nr) {
    auto* item = new CNameItem(name, nr);
    list->addItem(item);
    return item;
}

QListWidgetItem* FindNameEntry(const QListWidget* list, const QString& name) {
    for (int i = 0; i < list->count(); ++i)
        if (CompareCaseFolded(list->item(i)->text(), name) == 0) return list->item(i);
    return nullptr;
}

QListWidgetItem* FindNumberEntry(const QListWidget* list, int nr) {
    for (int i = 0; i < list->count(); ++i)
        if (list->item(i)->data(Qt::UserRole).toInt() == nr) return list->item(i);
    return nullptr;
}

int SelectedNumber(const QListWidget* list) {
    const QListWidgetItem* item = list->currentItem();
    // An entry can be current without being selected, so both are checked.
    return item && item->isSelected() ? item->data(Qt::UserRole).toInt() : -1;
}

void RemoveNameEntry(QListWidget* list, QListWidgetItem* item) {
    const int row = list->row(item);
    // takeItem hands ownership to the caller, so the entry must be deleted here. With five
    // entries, removing row 2 selects the former row 3; removing row 4 leaves none selected.
    delete list->takeItem(row);
    if (row < list->count()) {
        list->setCurrentRow(row);
    } else {
        list->setCurrentRow(-1);
        list->clearSelection();
    }
}

}  // namespace zv
