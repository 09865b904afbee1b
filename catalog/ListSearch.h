#pragma once
#include <QString>

class QListWidget;

namespace zv {

// The search field above a keyword or alias list: selects the first entry that begins with text, letter
// case ignored for all letters; an empty text or no match leaves nothing selected. Never filters.
void SelectFirstStartingWith(QListWidget* list, const QString& text);

}  // namespace zv
