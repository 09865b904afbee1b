/*
 * Drives two keyword lists, the picture's own (m_assigned) and the whole archive's (m_all), with a
 * search field that selects in the second. FillAll and LoadAssigned read them from the database;
 * later edits change only the lists, and Assigned returns the outcome to the caller. Both lists
 * are kept in case-folded order, because sorted insertion finds its place by binary search.
 * Changed is emitted when the user adds or removes assigned keywords, while loading, clearing
 * through ClearAssigned and AddAssigned stay silent.
 */
#include "CKeywordListPanel.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>

#include "CKeywordListModel.h"
#include "CPlainItemDelegate.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "CaseFolding.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

// Callers choose the case rule by purpose: ignoring case keeps duplicates out of the assigned
// list, while the exact spelling picks the entry to rename or remove.
QListWidgetItem* FindName(const QListWidget* list, const QString& name, Qt::CaseSensitivity cs) {
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().compare(name, cs) == 0) return list->item(i);
    }
    return nullptr;
}

// Inserts after every entry that does not sort after the name, without regard to letter case.
QListWidgetItem* AddSorted(QListWidget* list, const QString& name, int number) {
    // The loop ends with low at the first entry that sorts after the name, or at the count if
    // there is none. For haus in Baum, Haus, See: middle 1 is equal, so low becomes 2; middle 2
    // sorts after, so high becomes 2, and the item goes to row 2.
    int low = 0;
    int high = list->count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (CompareCaseFolded(name, list->item(middle)->text()) < 0) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    auto* item = new QListWidgetItem(name);
    item->setData(Qt::UserRole, number);
    // From here on the list widget owns the item.
    list->insertItem(low, item);
    return item;
}

// Appends the entries in one insertion: the view updates once, not once per entry.
void AddAll(QListWidget* list, const std::vector<CKeywordListPanel::Keyword>& keywords) {
    QStringList names;
    names.reserve(static_cast<qsizetype>(keywords.size()));
    for (const auto& keyword : keywords) names << keyword.first;
    // Entries already present stay in front: with two of them, the first new number belongs to row
    // 2.
    const int first = list->count();
    list->addItems(names);
    // The numbers are no shown role: the view need not hear of them.
    const QSignalBlocker quiet(list->model());
    for (size_t i = 0; i < keywords.size(); ++i)
        list->item(first + static_cast<int>(i))->setData(Qt::UserRole, keywords[i].second);
}

}  // namespace

CKeywordListPanel::CKeywordListPanel(QListWidget* assigned, QListView* all, QLineEdit* search,
                                     QWidget* messageParent)
    : QObject(messageParent),
      m_assigned(assigned),
      m_all(all),
      m_allModel(new CKeywordListModel(this)),
      m_search(search),
      m_messageParent(messageParent),
      m_noKeywordText(Str::MsgSelectKeyword),
      m_noAssignedText(Str::MsgSelectPictureKeyword) {
    // With sorting on, the widget would place items by itself, and the rows computed in AddSorted
    // and AddAll would no longer hold.
    m_assigned->setSortingEnabled(false);
    m_all->setModel(m_allModel);
    for (QListView* list : {static_cast<QListView*>(m_assigned), m_all}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        // One line per keyword: the layout need not measure thousands of entries.
        list->setUniformItemSizes(true);
        list->setItemDelegate(new CPlainItemDelegate(list));
    }
    m_search->setMaxLength(100);
    connect(m_search, &QLineEdit::textChanged, this, &CKeywordListPanel::SearchChanged);
    connect(m_all, &QListView::doubleClicked, this, &CKeywordListPanel::AddSelected);
    connect(m_assigned, &QListWidget::itemDoubleClicked, this, &CKeywordListPanel::RemoveSelected);
    // Lets eventFilter see the keys first, so the user can move through the full list while the
    // cursor stays in the search field.
    m_search->installEventFilter(this);
}

void CKeywordListPanel::FillAll(CSqliteDatabase& db) {
    // The archive's collation orders as the list does; SQLite sorts faster than the list widget.
    CSqliteStatement select = db.Prepare(QStringLiteral(
        "SELECT ST_Name, ST_Nummer FROM Tbl_Stichwort ORDER BY ST_Name COLLATE ZVNOCASE, ST_Nummer"));
    std::vector<Keyword> keywords;
    while (select.Step()) keywords.emplace_back(select.ColumnText(0), select.ColumnInt(1));
    // The model reset also drops the selection, so no keyword is selected after a refill.
    m_allModel->Assign(std::move(keywords));
}

void CKeywordListPanel::LoadAssigned(CSqliteDatabase& db, int pictureNr) {
    m_assigned->clear();
    CSqliteStatement select = db.PrepareCached(
        QStringLiteral("SELECT s.ST_Name, s.ST_Nummer FROM Tbl_LnkBildStichwort l JOIN Tbl_Stichwort s "
                       "ON s.ST_Nummer = l.LBS_StichwortNr WHERE l.LBS_BildNr = ? AND l.LBS_Typ = 0"));
    select.BindInt(1, pictureNr);
    std::vector<Keyword> keywords;
    while (select.Step()) keywords.emplace_back(select.ColumnText(0), select.ColumnInt(1));
    // The query returns no particular order, and AddSorted needs a sorted list later. The stable
    // sort leaves names that differ only in case in the order they were read.
    std::stable_sort(keywords.begin(), keywords.end(), [](const Keyword& a, const Keyword& b) {
        return CompareCaseFolded(a.first, b.first) < 0;
    });
    AddAll(m_assigned, keywords);
    // Laid out now, not from the event loop: the window's next paint shows these keywords beside the
    // picture's other fields instead of the ones before for a turn.
    m_assigned->doItemsLayout();
}

std::vector<CKeywordListPanel::Keyword> CKeywordListPanel::Assigned() const {
    std::vector<Keyword> result;
    result.reserve(m_assigned->count());
    for (int i = 0; i < m_assigned->count(); ++i) {
        result.emplace_back(m_assigned->item(i)->text(), m_assigned->item(i)->data(Qt::UserRole).toInt());
    }
    return result;
}

void CKeywordListPanel::ClearAssigned() {
    m_assigned->clear();
}

bool CKeywordListPanel::HasAssigned(const QString& name) const {
    return FindName(m_assigned, name, Qt::CaseInsensitive) != nullptr;
}

bool CKeywordListPanel::AddAssigned(const QString& name, int number) {
    // Case does not count here: with Haus assigned, haus is refused.
    if (HasAssigned(name)) return false;
    AddSorted(m_assigned, name, number);
    return true;
}

int CKeywordListPanel::SelectedAllRow() const {
    const QModelIndex current = m_all->currentIndex();
    // A current row is not enough: clearSelection in SearchChanged leaves the current index in
    // place, and an unselected row must not count as a choice.
    return current.isValid() && m_all->selectionModel()->isSelected(current) ? current.row() : -1;
}

void CKeywordListPanel::MakeCurrentAllRow(int row) {
    // As a list widget makes a row current: the row alone selected.
    m_all->selectionModel()->setCurrentIndex(m_allModel->index(row), QItemSelectionModel::ClearAndSelect);
}

void CKeywordListPanel::AddSelected() {
    const int selected = SelectedAllRow();
    if (selected < 0) {
        ZvMessageBox(m_messageParent, LoadString(m_noKeywordText), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    // The reference points into the model's vector; it stays valid because AddAssigned touches
    // only the other list.
    const CKeywordListModel::Keyword& keyword = m_allModel->At(selected);
    // A keyword the picture already has is passed over without a message or a signal.
    if (AddAssigned(keyword.first, keyword.second)) emit Changed();
}

void CKeywordListPanel::RemoveSelected() {
    QListWidgetItem* selected = m_assigned->currentItem();
    if (!selected || !selected->isSelected()) {
        ZvMessageBox(m_messageParent, LoadString(m_noAssignedText), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    // Deleting a QListWidgetItem also takes it out of its list.
    delete selected;
    emit Changed();
}

void CKeywordListPanel::RemoveAll() {
    if (m_assigned->count() == 0) return;
    if (ZvMessageBox(m_messageParent, LoadString(Str::AskRemoveAllKeywords), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    m_assigned->clear();
    emit Changed();
}

// The assigned list goes first: if both lists have a selection, the number of its keyword is
// returned. The result is -1 when neither has one.
int CKeywordListPanel::ShownKeyword() const {
    const QListWidgetItem* item = m_assigned->currentItem();
    if (item && item->isSelected()) return item->data(Qt::UserRole).toInt();
    const int row = SelectedAllRow();
    return row >= 0 ? m_allModel->At(row).second : -1;
}

void CKeywordListPanel::OnKeywordAdded(const QString& name, int number, bool alsoAssign) {
    MakeCurrentAllRow(m_allModel->InsertSorted(name, number));
    if (!alsoAssign) return;
    QListWidgetItem* item = FindName(m_assigned, name, Qt::CaseInsensitive);
    // An entry found under the same name is reused with the number it already has. Changed is
    // emitted in that case too.
    if (!item) item = AddSorted(m_assigned, name, number);
    m_assigned->setCurrentItem(item);
    emit Changed();
}

void CKeywordListPanel::OnKeywordRenamed(const QString& oldName, const QString& newName) {
    const int inAll = m_allModel->FindName(oldName, Qt::CaseSensitive);
    if (inAll < 0) return;
    // Number and position are needed from the old entry, so the number is read before RemoveAt
    // destroys it. Removing and inserting again keeps the order: in Baum, Haus, See, renaming Baum
    // to Wald moves it from row 0 to row 2.
    const int number = m_allModel->At(inAll).second;
    m_allModel->RemoveAt(inAll);
    MakeCurrentAllRow(m_allModel->InsertSorted(newName, number));
    if (QListWidgetItem* inAssigned = FindName(m_assigned, oldName, Qt::CaseSensitive)) {
        // The text could be changed in place, but the item might then stand out of order; the new
        // item carries the same number.
        delete inAssigned;
        m_assigned->setCurrentItem(AddSorted(m_assigned, newName, number));
    }
}

void CKeywordListPanel::OnKeywordRemoved(const QString& name) {
    // Neither step needs a test for a miss: RemoveAt ignores -1, and deleting a null pointer does
    // nothing.
    m_allModel->RemoveAt(m_allModel->FindName(name, Qt::CaseSensitive));
    delete FindName(m_assigned, name, Qt::CaseSensitive);
}

void CKeywordListPanel::SetEnabled(bool enable) {
    m_assigned->setEnabled(enable);
    m_all->setEnabled(enable);
    m_search->setEnabled(enable);
}

void CKeywordListPanel::SearchChanged(const QString& text) {
    // Done before the search, so text that matches nothing leaves no earlier keyword selected for
    // Return to add. With Baum, Haus, Hausboot, typing ha selects Haus, the first match in list
    // order.
    m_all->clearSelection();
    if (text.isEmpty()) return;
    for (int i = 0; i < m_allModel->Count(); ++i) {
        if (m_allModel->At(i).first.startsWith(text, Qt::CaseInsensitive)) {
            MakeCurrentAllRow(i);
            m_all->scrollTo(m_allModel->index(i));
            return;
        }
    }
}

bool CKeywordListPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_search || event->type() != QEvent::KeyPress || m_allModel->Count() == 0) {
        return QObject::eventFilter(watched, event);
    }
    const int key = static_cast<QKeyEvent*>(event)->key();
    // -1 without a selection makes the arrow tests work unaided: Down goes to -1 + 1 = row 0, and
    // Up does nothing because -1 is not above 0.
    const int row = SelectedAllRow();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        AddSelected();
        // Has to follow AddSelected: clearing a filled field runs SearchChanged, which drops the
        // selection.
        m_search->clear();
        // Consumes the key, so it does not travel on to a dialog, where Return could press the
        // default button.
        return true;
    }
    if (key == Qt::Key_Up && row > 0) MakeCurrentAllRow(row - 1);
    if (key == Qt::Key_Down && row < m_allModel->Count() - 1) MakeCurrentAllRow(row + 1);
    return QObject::eventFilter(watched, event);
}

}  // namespace zv
