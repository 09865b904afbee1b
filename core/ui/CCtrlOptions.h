#pragma once
#include <QString>

class QListWidget;

namespace zv {

// Check lists whose ids start at 0 (the metadata field lists): "#"-joined id lists where 0 is an id.
class CCtrlOptions {
  public:
    static QString GetCheckedIds(const QListWidget* list);
    // Unchecks every entry, then checks the entry of every token (an empty or non-numeric token counts as
    // 0); an empty last token is left out, so the empty text checks nothing.
    static void SetCheckedIds(QListWidget* list, const QString& ids);
};

}  // namespace zv
