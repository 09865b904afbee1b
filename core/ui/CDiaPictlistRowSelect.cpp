/*
 * Lets the user order and tick a list's columns on a working copy. CColumnChoice reads the model's
 * slots once; moves and ticks then change only that copy, and the visible list is rebuilt from it
 * after a move. OK takes the ticks, writes the copy to the model and saves it. Row i of the list
 * must stand for entry i, as ticks and moves are passed on by index.
 */
#include "CDiaPictlistRowSelect.h"

#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <utility>

#include "CServices.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "IColumnModel.h"
#include "SharedDlgCDiaPictlistRowSelect.h"
#include "SharedStringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 107;
namespace Dlg = shared::DlgCDiaPictlistRowSelect;

}  // namespace

CColumnChoice::CColumnChoice(const IColumnModel& model) {
    for (int slot = 0; slot < model.ColumnCount(); ++slot)
        m_entries.push_back({model.GetColumnField(slot), model.IsColumnVisible(slot) != 0});
}

bool CColumnChoice::SetVisible(int index, bool visible) {
    if (index < 0 || index >= static_cast<int>(m_entries.size())) return false;
    // A list without a column would query "ORDER BY ;".
    const auto shown =
        std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.visible; });
    // Only the step from one shown column to none is refused. With just entry 0 shown, hiding
    // entry 0 fails, while hiding entry 1 succeeds and changes nothing.
    if (!visible && m_entries[index].visible && shown == 1) return false;
    m_entries[index].visible = visible;
    return true;
}

// The result follows the entry, so the caller can select it again: MoveUp(2) swaps entries 2 and 1
// and returns 1. An unchanged index means that nothing moved.
int CColumnChoice::MoveUp(int index) {
    if (index <= 0 || index >= static_cast<int>(m_entries.size())) return index;
    std::swap(m_entries[index], m_entries[index - 1]);
    return index - 1;
}

int CColumnChoice::MoveDown(int index) {
    // The size becomes an int before the subtraction, so an empty list gives -1 and not a huge
    // unsigned number.
    if (index < 0 || index >= static_cast<int>(m_entries.size()) - 1) return index;
    std::swap(m_entries[index], m_entries[index + 1]);
    return index + 1;
}

// Writes by slot number from 0, so the model must still have the slots it had when the choice was
// built.
void CColumnChoice::WriteTo(IColumnModel& model) const {
    for (int slot = 0; slot < static_cast<int>(m_entries.size()); ++slot) {
        model.SetColumnField(slot, m_entries[slot].field);
        model.SetColumnVisible(slot, m_entries[slot].visible ? 1 : 0);
    }
}

CDiaPictlistRowSelect::CDiaPictlistRowSelect(IColumnModel& model, CSettingsStore& store, QWidget* parent)
    : CDialogBase(QString::fromLatin1(Dlg::kTemplate), parent),
      m_model(model),
      m_store(store),
      m_choice(model) {}

bool CDiaPictlistRowSelect::OnInitDialog() {
    FillList(-1);
    // Unticking the last ticked column is refused at once.
    connect(Item<QListWidget>(Dlg::List), &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const bool checked = item->checkState() == Qt::Checked;
        // Setting the tick back raises itemChanged once more; that call asks for a visible column,
        // which SetVisible accepts, so it ends there.
        if (!m_choice.SetVisible(item->listWidget()->row(item), checked)) item->setCheckState(Qt::Checked);
    });
    return true;
}

void CDiaPictlistRowSelect::FillList(int selected) {
    auto* list = Item<QListWidget>(Dlg::List);
    // Filling changes items: only the user's ticks count as choices.
    const QSignalBlocker blocker(list);
    list->clear();
    for (const auto& entry : m_choice.Entries()) {
        auto* item = new QListWidgetItem(m_model.FieldTitle(entry.field), list);
        item->setData(Qt::UserRole, entry.field);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(entry.visible ? Qt::Checked : Qt::Unchecked);
    }
    if (selected >= 0) list->setCurrentRow(selected);
}

// Relies on rows and entries being in the same order, so it must not run between a move and the
// FillList that follows.
void CDiaPictlistRowSelect::TakeChecks() {
    auto* list = Item<QListWidget>(Dlg::List);
    for (int i = 0; i < list->count(); ++i)
        m_choice.SetVisible(i, list->item(i)->checkState() == Qt::Checked);
}

void CDiaPictlistRowSelect::Move(bool up) {
    auto* list = Item<QListWidget>(Dlg::List);
    // A Qt list can have a current item that is not selected; that counts as no choice, so the
    // user never moves a row that is not highlighted.
    const int current = list->currentItem() && list->currentItem()->isSelected() ? list->currentRow() : -1;
    if (current < 0) {
        ZvMessageBox(this, LoadString(shared::Str::SelectEntry), LoadString(shared::Str::Information),
                     MB_OK | MB_ICONINFORMATION);
        return;
    }
    TakeChecks();
    const int moved = up ? m_choice.MoveUp(current) : m_choice.MoveDown(current);
    // At either end of the list nothing moved, so the list need not be rebuilt.
    if (moved != current) FillList(moved);
}

void CDiaPictlistRowSelect::OnCommand(int id) {
    if (id == Dlg::Up || id == Dlg::Down) Move(id == Dlg::Up);
}

void CDiaPictlistRowSelect::OnOK() {
    TakeChecks();
    // Must come before Save, which would otherwise store the model's old columns.
    m_choice.WriteTo(m_model);
    m_model.Save(m_store);
    EndDialog(IDOK);
}

void CDiaPictlistRowSelect::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
