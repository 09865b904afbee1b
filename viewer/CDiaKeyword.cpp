/*
 * Lets the user pick one keyword name from the loaded data. Each change of the text field moves
 * the selection in the list, and OK reads that selection into m_result, which the caller fetches
 * after the dialog has closed.
 */
#include "CDiaKeyword.h"

#include <QLineEdit>
#include <QListWidget>

#include "COptions.h"
#include "CZvData.h"
#include "ViewerDlgCDiaKeyword.h"
#include "WinTypes.h"

namespace zv::viewer {

CDiaKeyword::CDiaKeyword(const CZvData& data, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaKeyword::kTemplate), parent), m_data(data) {}

bool CDiaKeyword::OnInitDialog() {
    auto* edit = Item<QLineEdit>(DlgCDiaKeyword::Name);
    edit->setMaxLength(COptions::kSearchTextLimit);
    auto* list = Item<QListWidget>(DlgCDiaKeyword::Keywords);
    QStringList names;
    for (const T_ONode* node = m_data.GetData().keywords.GetHead(); node; node = node->GetNext())
        names << static_cast<const CDataStichwort*>(node)->GetName();
    list->addItems(names);
    connect(edit, &QLineEdit::textChanged, this, &CDiaKeyword::SelectByPrefix);
    // A double click takes the same way as the OK button, so both fill m_result.
    connect(list, &QListWidget::itemDoubleClicked, this, [this] { OnOK(); });
    return true;
}

void CDiaKeyword::SelectByPrefix(const QString& text) {
    auto* list = Item<QListWidget>(DlgCDiaKeyword::Keywords);
    const QString prefix = text.trimmed();
    // An empty prefix skips the loop and clears the selection, since every name begins with an
    // empty text. Otherwise the first hit in list order wins, whatever the case: " ber" selects
    // "Berlin".
    for (int row = 0; !prefix.isEmpty() && row < list->count(); ++row) {
        QListWidgetItem* item = list->item(row);
        if (item->text().startsWith(prefix, Qt::CaseInsensitive)) {
            list->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
            list->scrollToItem(item);
            return;
        }
    }
    list->clearSelection();
}

void CDiaKeyword::OnOK() {
    // The selection counts, not the current item: clearSelection leaves the current item in place,
    // which would give a name the user no longer sees selected.
    const QList<QListWidgetItem*> selected = Item<QListWidget>(DlgCDiaKeyword::Keywords)->selectedItems();
    m_result = selected.isEmpty() ? QString() : selected.first()->text();
    EndDialog(IDOK);
}

}  // namespace zv::viewer
