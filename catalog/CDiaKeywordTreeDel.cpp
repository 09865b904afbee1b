/*
 * Walks the keyword tree in sort order and removes each entry whose path of keywords is not found
 * together on some picture, along with everything below it. Start locks the buttons, runs the pass
 * and reports whether it finished or was cancelled. Run does the work in one transaction, keeps
 * the tree widget in step with the table, and derives the keyword links again at the end if
 * something was deleted.
 */
#include "CDiaKeywordTreeDel.h"

#include <QTreeWidget>

#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CDataKeywordTree.h"
#include "CDiaStatus1Break.h"
#include "CKeywordTreeRows.h"
#include "COpCheckMessageQueue.h"
#include "CServices.h"
#include "CSqliteDatabase.h"
#include "CStringTable.h"
#include "DlgCDiaKeywordTreeDel.h"
#include "HelpTopic.h"
#include "KeywordTreeEntries.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 118;

// Whether some picture has a link of any type to every keyword (any picture for none).
bool SomePictureCarries(CSqliteDatabase& db, const std::vector<qint32>& keywords) {
    // An entry without keywords on its path counts as used as soon as the database holds one
    // picture.
    if (keywords.empty()) return db.QueryValue(QStringLiteral("SELECT 1 FROM Tbl_Bild LIMIT 1")).isValid();
    QStringList marks;
    for (size_t i = 0; i < keywords.size(); ++i) marks << QStringLiteral("?");
    // The rows are grouped by picture, and the count must equal the number of keywords. For
    // keywords 4 and 9, a picture linked only to 4 gives a count of 1, not 2, and does not
    // qualify.
    CSqliteStatement query = db.Prepare(
        QStringLiteral("SELECT 1 FROM Tbl_LnkBildStichwort WHERE LBS_StichwortNr IN (%1) GROUP BY LBS_BildNr "
                       "HAVING COUNT(*) = %2 LIMIT 1")
            .arg(marks.join(QLatin1Char(',')))
            .arg(keywords.size()));
    for (size_t i = 0; i < keywords.size(); ++i) query.BindInt(int(i) + 1, keywords[i]);
    return query.Step();
}

// Removes one node and its picture links, but not its children. The caller has to go through the
// subtree itself.
void DeleteRow(CSqliteDatabase& db, qint32 node) {
    for (const char* sql : {"DELETE FROM Tbl_KeywordTree WHERE KT_Nr = ?",
                            "DELETE FROM Tbl_LnkBildStichwortTree WHERE LBST_NrContent = ?"}) {
        CSqliteStatement statement = db.Prepare(QString::fromLatin1(sql));
        statement.BindInt(1, node);
        statement.Execute();
    }
}

}  // namespace

CDiaKeywordTreeDel::CDiaKeywordTreeDel(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaKeywordTreeDel::kTemplate), parent),
      m_databasePath(databasePath) {}

QTreeWidget* CDiaKeywordTreeDel::Tree() const {
    return Item<QTreeWidget>(DlgCDiaKeywordTreeDel::Tree);
}

bool CDiaKeywordTreeDel::OnInitDialog() {
    CheckDlgButton(DlgCDiaKeywordTreeDel::AskFirst, true);
    CDataKeywordTree::LoadTree(Tree(), m_databasePath, nullptr);
    return true;
}

void CDiaKeywordTreeDel::OnCommand(int id) {
    if (id == DlgCDiaKeywordTreeDel::Start) Start();
}

void CDiaKeywordTreeDel::EnableControls(bool enable) {
    for (int id : {int(DlgCDiaKeywordTreeDel::Start), int(DlgCDiaKeywordTreeDel::Close),
                   int(DlgCDiaKeywordTreeDel::AskFirst)})
        EnableDlgItem(id, enable);
}

void CDiaKeywordTreeDel::Start() {
    m_deleted = false;
    // Run pumps messages while it works, so the controls are disabled to keep a second run or a
    // close from being started by button.
    EnableControls(false);
    const bool ask = IsDlgButtonChecked(DlgCDiaKeywordTreeDel::AskFirst);
    bool done = true;
    try {
        done = Run(ask);
    } catch (...) {
        // The controls are released on an exception too, or the dialog would stay locked. The
        // exception then goes on to the caller.
        EnableControls(true);
        throw;
    }
    EnableControls(true);
    ZvMessageBox(this, LoadString(done ? Str::MsgOperationDone : Str::MsgOperationCancelled),
                 LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
}

bool CDiaKeywordTreeDel::Run(bool ask) {
    auto db = CConnectionRegistry::ForPath(m_databasePath);
    const CKeywordTreeRows rows(*db);
    if (rows.IsEmpty()) return true;
    CDiaStatus1Break progress(this);
    progress.ShowCentered();
    progress.SetRange(rows.Count());
    progress.SetPos(0);
    CWriteRunScope pumping;
    CSqliteTransaction transaction(*db);
    const std::vector<qint32> order = rows.InSortOrder();
    bool cancelled = false;
    for (size_t i = 0; i < order.size() && !cancelled; ++i) {
        progress.Step();
        // Handling pending messages here lets a click on cancel arrive before the next entry is
        // examined.
        COpCheckMessageQueue::PumpMessages();
        if (progress.IsCancelled()) {
            cancelled = true;
            break;
        }
        const CKeywordTreeRows::Row& row = *rows.Find(order[i]);
        // A used entry is only skipped itself. Its children come up later in the order with their
        // own, longer paths.
        if (SomePictureCarries(*db, rows.PathKeywords(row.nr))) continue;
        CCtrlItem::SelectTreeItemByData(Tree(), row.nr);
        QTreeWidgetItem* item = ItemWithData(Tree(), row.nr);
        if (ask) {
            const QString label = item ? item->text(0) : QString();
            const int answer =
                ZvMessageBox(this, LoadString(Str::AskDeleteUnusedEntry).replace(QStringLiteral("%s"), label),
                             LoadString(Str::CaptionQuestion), MB_YESNOCANCEL | MB_ICONQUESTION);
            if (answer == IDNO) continue;
            if (answer == IDCANCEL) {
                cancelled = true;
                break;
            }
        }
        // Deleting a Qt tree item also deletes its children and takes them out of the widget. A
        // null item is harmless here.
        delete item;
        m_deleted = true;
        DeleteRow(*db, row.nr);
        // The following rows deeper than this one are its subtree.
        while (i + 1 < order.size() && rows.Find(order[i + 1])->level > row.level) {
            DeleteRow(*db, order[++i]);
            progress.Step();
        }
    }
    if (m_deleted) CDataKeywordTree::DeriveKeywordLinks(*db, nullptr);
    // Reached after a cancel as well, so the entries deleted up to then stay deleted and the links
    // match them.
    transaction.Commit();
    return !cancelled;
}

void CDiaKeywordTreeDel::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
