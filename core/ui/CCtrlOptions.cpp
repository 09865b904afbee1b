/*
 * Translates between the ticks of a check list and a "#"-joined id text, leaving the access to
 * single entries to CCtrlItem.
 */
#include "CCtrlOptions.h"

#include <QListWidget>
#include <QStringList>

#include "CCtrlItem.h"
#include "ZvText.h"

namespace zv {

QString CCtrlOptions::GetCheckedIds(const QListWidget* list) {
    return CCtrlItem::GetCheckListData(list);
}

void CCtrlOptions::SetCheckedIds(QListWidget* list, const QString& ids) {
    if (!list) return;
    for (int i = 0; i < list->count(); ++i) list->item(i)->setCheckState(Qt::Unchecked);
    QStringList tokens = ids.split(QLatin1Char('#'));
    // Without this, "0#5#" would end in an empty token that reads as 0.
    if (tokens.last().isEmpty()) tokens.removeLast();
    for (const QString& token : tokens) CCtrlItem::CheckListItemByData(list, AtoI(token));
}

}  // namespace zv
