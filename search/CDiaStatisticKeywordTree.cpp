/*
 * Shows the keyword tree and runs two long jobs on it: counting pictures per entry and writing the
 * entries to a text file. Both take their rows from the database through TreeRows, find the
 * matching tree item with ItemOfNode and select it as they go. They pump messages between rows so
 * that the progress window can be cancelled, which is why CBusyControls locks the dialog for the
 * length of a run. Counts live only in the item texts, so an export after a calculation includes
 * them.
 */
#include "CDiaStatisticKeywordTree.h"

#include <QLineEdit>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CDataKeywordTree.h"
#include "CDiaStatus1Break.h"
#include "CKeywordStatistics.h"
#include "CKeywordTreeExportFile.h"
#include "COpCheckMessageQueue.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"
#include "CStringTable.h"
#include "DlgCDiaStatisticKeywordTree.h"
#include "FolderHelpers.h"
#include "HelpTopic.h"
#include "KeywordPath.h"
#include "StringIds.h"
#include "T_ODate.h"
#include "T_OTime.h"
#include "TextFileQuestion.h"
#include "WinTypes.h"

namespace zv {

namespace {

namespace D = DlgCDiaStatisticKeywordTree;
constexpr int kHelpTopic = 117;
constexpr int kMaxFindText = 100;

struct TreeRow {
    int node;
    int level;
};

// The rows of Tbl_KeywordTree in "KeySort" order.
std::vector<TreeRow> TreeRows(const QString& databasePath) {
    // rowid settles the order of rows with equal sort ids. All rows are collected before
    // returning, so this query is finished before the callers start to pump messages.
    CSqliteStatement select =
        CConnectionRegistry::ForPath(databasePath)
            ->Prepare(
                QStringLiteral("SELECT KT_Nr, KT_Level FROM Tbl_KeywordTree ORDER BY KT_SortID, rowid"));
    std::vector<TreeRow> rows;
    while (select.Step()) rows.push_back({select.ColumnInt(0), select.ColumnInt(1)});
    return rows;
}

}  // namespace

// Disables the controls and the close box for its lifetime, whichever way the run ends.
class CBusyControls {
  public:
    explicit CBusyControls(CDiaStatisticKeywordTree& dialog) : m_dialog(dialog) {
        m_dialog.EnableControls(false);
    }
    ~CBusyControls() { m_dialog.EnableControls(true); }
    // A copy would enable the controls in its own destructor while the run is still going.
    CBusyControls(const CBusyControls&) = delete;
    CBusyControls& operator=(const CBusyControls&) = delete;

  private:
    CDiaStatisticKeywordTree& m_dialog;
};

CDiaStatisticKeywordTree::CDiaStatisticKeywordTree(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(D::kTemplate), parent), m_databasePath(databasePath) {}

QTreeWidget* CDiaStatisticKeywordTree::Tree() const {
    return Item<QTreeWidget>(D::Tree);
}

bool CDiaStatisticKeywordTree::OnInitDialog() {
    CDataKeywordTree::LoadTree(Tree(), m_databasePath, nullptr);
    auto* find = Item<QLineEdit>(D::FindText);
    find->setMaxLength(kMaxFindText);
    connect(find, &QLineEdit::textEdited, this, [this] { Find(true); });
    return true;
}

// Each edit of the search text starts again from the top, while the button continues from
// m_lastFound. Without a match m_lastFound stays as it was.
void CDiaStatisticKeywordTree::Find(bool fromStart) {
    if (fromStart) m_lastFound = nullptr;
    if (QTreeWidgetItem* found =
            CCtrlItem::FindTreeItemByText(Tree(), GetDlgItemText(D::FindText), m_lastFound))
        m_lastFound = found;
}

// Walks the whole tree, as the rows come from the database and hold no item pointer; null when the
// tree has no such node.
QTreeWidgetItem* CDiaStatisticKeywordTree::ItemOfNode(int node) const {
    for (QTreeWidgetItemIterator it(Tree()); *it; ++it)
        if (CCtrlItem::ItemData(*it) == node) return *it;
    return nullptr;
}

// m_busy is set along with the controls, because OnCommand and OnCancel test it to ignore input
// that arrives while a run pumps messages.
void CDiaStatisticKeywordTree::EnableControls(bool enable) {
    m_busy = !enable;
    for (int id : {int{D::Calculate}, int{D::Export}, int{D::Close}, int{D::FindText}, int{D::FindNext}})
        EnableDlgItem(id, enable);
}

void CDiaStatisticKeywordTree::OnCommand(int id) {
    if (m_busy) return;
    switch (id) {
        case D::FindNext:
            return Find(false);
        case D::Calculate:
            return CalculateCounts();
        case D::Export:
            return ExportText();
        default:
            break;
    }
}

// Closing is refused during a run, whose code still uses the dialog and its tree.
void CDiaStatisticKeywordTree::OnCancel() {
    if (!m_busy) CDialogBase::OnCancel();
}

void CDiaStatisticKeywordTree::CalculateCounts() {
    const CBusyControls busy(*this);
    // The first run can use the tree as OnInitDialog loaded it. Later runs reload it to drop the
    // old counts, otherwise an entry would grow to "Name (3) (3)".
    if (!m_fresh) {
        CDataKeywordTree::LoadTree(Tree(), m_databasePath, nullptr);
        // Reloading replaces the items, so the old pointer must not be used for the next search.
        m_lastFound = nullptr;
    }
    // Cleared before counting, so that a cancelled run with only some counts also leads to a
    // reload next time.
    m_fresh = false;
    const std::vector<TreeRow> rows = TreeRows(m_databasePath);
    bool cancelled = false;
    if (!rows.empty()) {
        CDiaStatus1Break progress(this);
        progress.SetRange(static_cast<int>(rows.size()));
        progress.SetPos(0);
        progress.ShowCentered();
        for (const TreeRow& row : rows) {
            progress.Step();
            COpCheckMessageQueue::PumpMessages();
            const qint64 count =
                CountPicturesWithKeywords(m_databasePath, PathKeywords(m_databasePath, row.node));
            if (QTreeWidgetItem* item = ItemOfNode(row.node)) {
                CCtrlItem::SelectTreeItemByData(Tree(), row.node);
                item->setText(0, item->text(0) + QStringLiteral(" (%1)").arg(count));
            }
            // Tested after the label is set, so the current row is complete and the counts so far
            // stay visible.
            if (progress.IsCancelled()) {
                cancelled = true;
                break;
            }
        }
        progress.hide();
    }
    ZvMessageBox(this, LoadString(cancelled ? Str::MsgOperationCancelled : Str::MsgOperationDone),
                 LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

// The file is asked for and created before the progress window appears; an empty path means no
// file was chosen and ends quietly. Entries are written with the text the tree shows at that
// moment, and rows without a tree item are skipped.
void CDiaStatisticKeywordTree::ExportText() {
    const QString path = AskTextFileToSave(this, QStringLiteral("*.txt"));
    if (path.isEmpty()) return;
    const CBusyControls busy(*this);
    CKeywordTreeExportFile file;
    if (!file.Create(path)) {
        ZvMessageBox(this,
                     LoadString(Str::MsgFileNotCreated) + QLatin1Char('\n') +
                         FileNotWrittenText(path, file.ErrorString()),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
        return;
    }
    const std::vector<TreeRow> rows = TreeRows(m_databasePath);
    CDiaStatus1Break progress(this);
    progress.SetRange(static_cast<int>(rows.size()));
    progress.SetPos(0);
    progress.ShowCentered();
    T_ODate today;
    today.SetToday();
    T_OTime now;
    now.SetNow();
    QString date;
    QString time;
    today.Format(date, 0);
    now.Format(time, 0);
    file.WriteHeader(date, time);
    int entries = 0;
    bool cancelled = false;
    for (const TreeRow& row : rows) {
        QTreeWidgetItem* item = ItemOfNode(row.node);
        if (!item) continue;
        CCtrlItem::SelectTreeItemByData(Tree(), row.node);
        // Entries at level 0 are not written to the file.
        if (row.level > 0) file.WriteEntry(row.level, item->text(0));
        ++entries;
        progress.Step();
        COpCheckMessageQueue::PumpMessages();
        if (progress.IsCancelled()) {
            cancelled = true;
            break;
        }
    }
    // Also reached after a cancel, so a shortened file still gets its footer and is closed.
    file.WriteFooter(entries);
    // The result of Close decides the message: a write failure is reported even if the run was
    // cancelled.
    const bool written = file.Close();
    progress.hide();
    if (!written) {
        ZvMessageBox(this,
                     LoadString(Str::MsgFileNotCreated) + QLatin1Char('\n') +
                         FileNotWrittenText(path, file.ErrorString()),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
        return;
    }
    ZvMessageBox(this, LoadString(cancelled ? Str::MsgStatExportCancelled : Str::MsgStatExportDone),
                 LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

void CDiaStatisticKeywordTree::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
