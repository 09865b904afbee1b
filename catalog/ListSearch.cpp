/*
 * Finds a list entry by its beginning, comparing case-folded texts.
 */
#include "ListSearch.h"

#include <QListWidget>

namespace zv {

void SelectFirstStartingWith(QListWidget* list, const QString& text) {
    // Folded once here, as it stays the same for each entry compared.
    const QString folded = text.toCaseFolded();
    if (!folded.isEmpty()) {
        for (int i = 0; i < list->count(); ++i) {
            if (!list->item(i)->text().toCaseFolded().startsWith(folded)) continue;
            list->setCurrentRow(i);
            list->scrollToItem(list->item(i));
            return;
        }
    }
    // Reached for an empty text as well as after a search without a match.
    list->setCurrentRow(-1);
    list->clearSelection();
}

}  // namespace zv
