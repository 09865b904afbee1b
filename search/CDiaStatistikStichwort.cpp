/*
 * Lists the keywords with their counts from m_statistics, which is loaded once when the dialog
 * opens. Sorting works on m_statistics and then rebuilds the list from it, so the widget never
 * sorts by itself. A deletion has to reach the database, the list and m_statistics alike, and is
 * then announced to the main window's hub.
 */
#include "CDiaStatistikStichwort.h"

#include <QHeaderView>
#include <QTreeWidget>

#include "CMainFrameHub.h"
#include "COpDeleteKeyword.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CWaitCursor.h"
#include "DlgCDiaStatistikStichwort.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace D = DlgCDiaStatistikStichwort;
constexpr int kHelpTopic = 30;

}  // namespace

CDiaStatistikStichwort::CDiaStatistikStichwort(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(D::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaStatistikStichwort::OnInitDialog() {
    auto* list = Item<QTreeWidget>(D::Keywords);
    list->setColumnCount(2);
    list->setHeaderLabels({LoadString(Str::ColumnKeywordName), LoadString(Str::ColumnAssignments)});
    list->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    // The counts fit their content and the names take the rest: both stay in view without scrolling.
    list->header()->setStretchLastSection(false);
    list->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list->header()->setSectionsClickable(true);
    connect(list->header(), &QHeaderView::sectionClicked, this, &CDiaStatistikStichwort::OnHeaderClicked);
    m_statistics.Load(m_databasePath);
    FillList();
    return true;
}

// Rebuilds the rows in the order of m_statistics. The keyword's number is kept in the user role of
// column 0, where OnDelete reads it; a rebuild drops the selection.
void CDiaStatistikStichwort::FillList() {
    auto* list = Item<QTreeWidget>(D::Keywords);
    list->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(m_statistics.Rows().size()));
    for (const CKeywordStatistics::Row& row : m_statistics.Rows()) {
        auto* item = new QTreeWidgetItem({row.name, QString::number(row.count)});
        item->setTextAlignment(1, Qt::AlignCenter);
        item->setData(0, Qt::UserRole, row.number);
        items << item;
    }
    list->addTopLevelItems(items);
}

void CDiaStatistikStichwort::OnHeaderClicked(int column) {
    const CWaitCursor wait;
    m_statistics.SortByColumn(column);
    FillList();
}

void CDiaStatistikStichwort::OnCommand(int id) {
    if (id == D::Delete) OnDelete();
}

// Deletes the selected keyword after a confirmation; without a selection it only shows a message.
void CDiaStatistikStichwort::OnDelete() {
    auto* list = Item<QTreeWidget>(D::Keywords);
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    if (selected.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgSelectStatKeyword), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONWARNING);
        return;
    }
    // Name and number are copied now, because the item is gone by the time the hub message needs
    // the name.
    const QString name = selected.first()->text(0);
    const int number = selected.first()->data(0, Qt::UserRole).toInt();
    if (ZvMessageBox(this, LoadString(Str::AskDeleteStatKeyword).replace(QStringLiteral("%s"), name),
                     LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    COpDeleteKeyword(m_databasePath, number).Run();
    // Deleting a QTreeWidgetItem also takes it out of its tree, so no rebuild is needed.
    delete selected.first();
    // Without this the next click on a header would bring the deleted row back.
    m_statistics.Remove(number);
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_KEYWORD_DELETED, name, 0});
}

void CDiaStatistikStichwort::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
