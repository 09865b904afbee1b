#pragma once
#include <QString>

class QListWidget;

namespace zv {

// The quick find above a list box: selects (and shows) the first entry whose text begins with text,
// letter case ignored; no entry when none does or text is empty.
void SelectListEntryByPrefix(QListWidget* list, const QString& text);

}  // namespace zv
