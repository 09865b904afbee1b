/*
 * Moves a list's selection to the first entry with a given beginning.
 */
#include "ListQuickFind.h"

#include <QListWidget>

namespace zv {

void SelectListEntryByPrefix(QListWidget* list, const QString& text) {
    // Dropped before the search, so that an early return or a failed search leaves nothing
    // selected.
    list->clearSelection();
    list->setCurrentRow(-1);
    if (text.isEmpty()) return;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->text().startsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentRow(row);
            list->scrollToItem(list->item(row));
            return;
        }
    }
}

}  // namespace zv
