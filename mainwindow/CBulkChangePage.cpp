/*
 * Gives the tab pages of the bulk change their common behaviour: rows switched by a check box,
 * combo boxes with object lists, and refusals. A derived page first registers its rows with AddRow
 * and then calls ConnectRows once, because rows added later would stay unconnected. Enter and Esc
 * pass to the dialog around the page.
 */
#include "CBulkChangePage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "BulkChangeLists.h"
#include "CCtrlItem.h"
#include "CDiaObjectDet.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

CBulkChangePage::CBulkChangePage(const QString& templateName, CSqliteDatabase& db, QWidget* parent)
    : CDialogBase(templateName, parent), m_db(db) {
    // A dialog is a window of its own by default; this flag makes it a plain child that can sit
    // inside a tab.
    setWindowFlags(Qt::Widget);
}

void CBulkChangePage::AddRow(int checkId, const QList<int>& controlIds) {
    m_rows.append(CRow{checkId, controlIds});
}

void CBulkChangePage::ConnectRows() {
    for (const CRow& row : m_rows) {
        if (auto* box = Item<QCheckBox>(row.checkId)) {
            // The lambda keeps its own copy of the row, since the loop's reference is gone when
            // the box is toggled.
            connect(box, &QCheckBox::toggled, this, [this, row] { EnableRow(row, true); });
        }
        // The first pass only sets the enabled state; moving the focus here would jump from row to
        // row.
        EnableRow(row, false);
    }
}

void CBulkChangePage::EnableRow(const CRow& row, bool focus) {
    const bool on = IsDlgButtonChecked(row.checkId);
    for (int id : row.controlIds) EnableDlgItem(id, on);
    if (focus && on && !row.controlIds.isEmpty()) GotoDlgCtrl(row.controlIds.first());
}

void CBulkChangePage::LimitText(int editId, int maxLength) {
    if (auto* edit = Item<QLineEdit>(editId)) edit->setMaxLength(maxLength);
}

void CBulkChangePage::FillObjectCombo(int comboId, EPictureField field) {
    BulkChangeLists::FillObjectCombo(m_db, Item<QComboBox>(comboId), PictureFields::Get(field).objectType,
                                     true);
}

void CBulkChangePage::NewObject(int comboId, EPictureField field) {
    CDiaObjectDet dialog(m_db.Path(), this);
    dialog.SetObjectType(PictureFields::Get(field).objectType);
    // Leaving the dialog without OK changes neither the list nor the selection.
    if (dialog.DoModal() != IDOK) return;
    auto* combo = Item<QComboBox>(comboId);
    combo->addItem(dialog.GetName(), int(dialog.GetObjectNr()));
    // The new entry was appended, so it has the last index.
    combo->setCurrentIndex(combo->count() - 1);
    SendMainFrameNotice(UM_RELOAD_PICTURE_PAGES);
}

int CBulkChangePage::ComboData(int comboId) const {
    return CCtrlItem::GetComboSelectedData(Item<QComboBox>(comboId));
}

bool CBulkChangePage::Refuse(int messageId, int controlId) {
    ZvMessageBox(this, LoadString(messageId), LoadString(Str::CaptionInformation),
                 MB_OK | MB_ICONINFORMATION);
    GotoDlgCtrl(controlId);
    // The constant result lets a Validate method refuse and return in one statement.
    return false;
}

void CBulkChangePage::OnOK() {
    // The page accepts the window that holds it, not itself; without a parent, or in a window that
    // is no dialog, nothing happens.
    if (auto* holder = qobject_cast<QDialog*>(parentWidget() ? parentWidget()->window() : nullptr))
        holder->accept();
}

void CBulkChangePage::OnHelpKey() {
    SendHelpTopic(kBulkChangeHelpTopic);
}

void CBulkChangePage::OnCancel() {
    if (auto* holder = qobject_cast<QDialog*>(parentWidget() ? parentWidget()->window() : nullptr))
        holder->reject();
}

}  // namespace zv
