#pragma once
#include <QString>

class QListWidget;
class QListWidgetItem;

namespace zv {

// Keyword and alias list boxes: entries show a name and carry its number (Qt::UserRole); a list that sorts
// orders them as the user reads them, letter case ignored for all letters.

// Adds an entry; a sorting list puts it in its place.
QListWidgetItem* AddNameEntry(QListWidget* list, const QString& name, int nr);
// The entry whose name equals name, letter case ignored; null when none does.
QListWidgetItem* FindNameEntry(const QListWidget* list, const QString& name);
// The entry carrying the number; null when none does.
QListWidgetItem* FindNumberEntry(const QListWidget* list, int nr);
// The number of the selected entry; -1 when none is selected.
int SelectedNumber(const QListWidget* list);
// Removes the entry and selects the one now at its row (none when it was the last).
void RemoveNameEntry(QListWidget* list, QListWidgetItem* item);

}  // namespace zv
