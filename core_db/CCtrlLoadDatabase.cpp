// The loaders of CCtrlLoad that read the archive database.
#include <QComboBox>
#include <QListWidget>
#include <QTreeWidget>
#include <map>

#include "CAppData.h"
#include "CCtrlLoad.h"
#include "COpDbDataAlias.h"
#include "CRecContent.h"
#include "CRecFolder.h"
#include "CRecKeywordTree.h"
#include "CRecLnkStichwortAlias.h"
#include "CRecMedium.h"
#include "CRecObject.h"
#include "CRecStichwort.h"
#include "CRecUser.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "TreeItemSort.h"

namespace zv {

namespace {

constexpr int kSubObjectType = 19;

// Asked anew at each call, also where it is a default argument, so a loader uses the archive that
// is current at that moment.
QString DatabasePath() {
    return CAppData::Current().GetDatabasePath();
}

void AddEntry(QListWidget* list, const QString& text, int data) {
    auto* item = new QListWidgetItem(text);
    item->setData(Qt::UserRole, data);
    list->addItem(item);
}

void SelectFirst(QComboBox* combo) {
    combo->setCurrentIndex(combo->count() > 0 ? 0 : -1);
}

template <class Control>
Control* ById(QWidget* dialog, int controlId) {
    return dialog ? dialog->findChild<Control*>(QString::number(controlId)) : nullptr;
}

// Calls visit for every row of the record object in stored order.
template <class Record, class Visit>
void ForEachRow(Record& rs, Visit visit) {
    rs.Open();
    for (; !rs.IsEOF(); rs.MoveNext()) visit(rs);
    rs.Close();
}

template <class Add>
void ForEachMedium(Add add, const QString& databasePath = DatabasePath()) {
    CRecMedium rs(databasePath);
    // Both values are inserted in one pass, so a "%2" within a medium's name stays as it is.
    ForEachRow(
        rs, [&](CRecMedium& r) { add(QStringLiteral("%1 (%2)").arg(r.ME_Name, r.ME_Path), int(r.ME_Nr)); });
}

// The text of a tree row: its own name, or the name of the keyword it stands for.
QString NodeText(CRecStichwort& keywords, int keyword, const QString& name) {
    // Numbers of 0 or below mark text nodes. For a keyword, SeekNr moves the shared record object
    // to its row, and ST_Name is then read from there.
    if (keyword <= 0) return name;
    return keywords.SeekNr(keyword) ? keywords.ST_Name : LoadString(Str::TextUnknown);
}

// Builds a tree below the root from rows in saved order: a row of level L goes under the entry last
// inserted at level L - 1 (the root stands at level 0); rows without such a parent are left out. Any
// depth is followed.
class CTreeFiller {
  public:
    // Adds the root to the tree at once, so it is there even when no row follows. The keyword
    // table stays open until the destructor because Add looks names up in it.
    explicit CTreeFiller(QTreeWidget* tree, const QString& databasePath = DatabasePath())
        : m_tree(tree), m_keywords(databasePath) {
        m_root = new QTreeWidgetItem(QStringList{LoadString(Str::TextRoot)});
        SetTreeItemData(m_root, 0);
        m_tree->addTopLevelItem(m_root);
        // The key is the level of the children, not of the entry itself: the root is filed under
        // 1, an entry of level 2 under 3.
        m_parents[1] = m_root;
        m_keywords.Open();
    }
    ~CTreeFiller() { m_keywords.Close(); }

    // Rows must arrive with a parent before its children. For levels 1, 2, 2, 1, 2 the first two
    // level-2 rows go under the first level-1 entry; the second level-1 row replaces it in
    // m_parents, so the last row goes under that one.
    void Add(int level, int keyword, const QString& name, int data) {
        if (level <= 0) return;
        const auto parent = m_parents.find(level);
        if (parent == m_parents.end()) return;
        // The place among the siblings comes from the text, so the saved order decides the parent
        // but not the order shown.
        QTreeWidgetItem* item =
            InsertTreeItemSorted(m_tree, parent->second, NodeText(m_keywords, keyword, name));
        SetTreeItemData(item, data);
        // Later rows one level deeper now go under this entry instead of its predecessor.
        m_parents[level + 1] = item;
    }

    void Finish() { m_root->setExpanded(true); }

  private:
    QTreeWidget* m_tree;
    CRecStichwort m_keywords;
    QTreeWidgetItem* m_root = nullptr;
    // The entry last inserted for each level of children; the tree owns the items.
    std::map<int, QTreeWidgetItem*> m_parents;
};

}  // namespace

void CCtrlLoad::FillKeywordList(QListWidget* list) {
    list->clear();
    CRecStichwort rs(DatabasePath());
    ForEachRow(rs, [&](CRecStichwort& r) { AddEntry(list, r.ST_Name, r.ST_Nummer); });
}

void CCtrlLoad::FillKeywordListById(QWidget* dialog, int controlId) {
    if (auto* list = ById<QListWidget>(dialog, controlId)) FillKeywordList(list);
}

void CCtrlLoad::FillUserList(QListWidget* list) {
    list->clear();
    CRecUser rs(DatabasePath());
    ForEachRow(rs, [&](CRecUser& r) { AddEntry(list, r.US_Account, r.US_Nr); });
}

void CCtrlLoad::FillFolderCombo(QComboBox* combo) {
    combo->clear();
    CRecFolder rs(DatabasePath());
    ForEachRow(rs, [&](CRecFolder& r) { combo->addItem(r.FO_Name, int(r.FO_Nr)); });
}

void CCtrlLoad::FillMediumCombo(QComboBox* combo, bool withNone) {
    combo->clear();
    if (withNone) combo->addItem(LoadString(Str::TextNoMedium), 0);
    ForEachMedium([&](const QString& text, int data) { combo->addItem(text, data); });
    SelectFirst(combo);
}

void CCtrlLoad::AppendMediumCombo(QComboBox* combo, const QString& databasePath, qint16 select) {
    // Stays -1 while no medium matches select. Should several match, the last one counts.
    int selected = -1;
    bool any = false;
    ForEachMedium(
        [&](const QString& text, int data) {
            combo->addItem(text, data);
            if (data == select) selected = combo->count() - 1;
            any = true;
        },
        databasePath);
    // Without media the combo keeps its selection. Otherwise the fallback 0 is the combo's first
    // entry, which may have been there before the call.
    if (any) combo->setCurrentIndex(selected >= 0 ? selected : 0);
}

void CCtrlLoad::FillMediumComboById(QWidget* dialog, int controlId) {
    // The variant by id includes the entry for no medium.
    if (auto* combo = ById<QComboBox>(dialog, controlId)) FillMediumCombo(combo, true);
}

void CCtrlLoad::FillMediumList(QListWidget* list) {
    list->clear();
    AddEntry(list, LoadString(Str::TextNoMedium), 0);
    ForEachMedium([&](const QString& text, int data) { AddEntry(list, text, data); });
    // Row 0 is the entry for no medium added above, so there is a row to select even without
    // media.
    list->setCurrentRow(0);
}

void CCtrlLoad::FillObjectCombo(QComboBox* combo, int objectType, bool withEmpty) {
    combo->clear();
    if (withEmpty) combo->addItem(QString(), 0);
    CRecObject rs(DatabasePath());
    ForEachRow(rs, [&](CRecObject& r) {
        // The whole table is read and filtered here by type.
        if (r.OB_Typ == objectType) combo->addItem(r.OB_Name, int(r.OB_Nummer));
    });
    SelectFirst(combo);
}

void CCtrlLoad::FillObjectComboById(QWidget* dialog, int controlId, int objectType, bool withEmpty) {
    if (auto* combo = ById<QComboBox>(dialog, controlId)) FillObjectCombo(combo, objectType, withEmpty);
}

void CCtrlLoad::FillSubObjectCombo(QComboBox* combo, int parentObject, bool withEmpty) {
    combo->clear();
    if (withEmpty) combo->addItem(QString(), 0);
    CRecObject rs(DatabasePath());
    ForEachRow(rs, [&](CRecObject& r) {
        if (r.OB_Typ == kSubObjectType && r.OB_Parent == parentObject)
            combo->addItem(r.OB_Name, int(r.OB_Nummer));
    });
    SelectFirst(combo);
}

void CCtrlLoad::FillAliasList(QListWidget* list, CDbConnection& connection) {
    list->clear();
    CDataAliasLstBase aliases;
    COpDbDataAlias store;
    store.SelectAll(connection, aliases, QStringLiteral("AL_Name"));
    // The list hands out its nodes as T_ONode; the cast relies on SelectAll having filled it with
    // CDataAliasBase objects.
    for (T_ONode* node = aliases.GetHead(); node; node = node->GetNext()) {
        const auto* alias = static_cast<const CDataAliasBase*>(node);
        AddEntry(list, alias->GetName(), alias->GetNr());
    }
}

// The links come from the current archive by path, the aliases through connection, so connection
// must belong to the same archive for the numbers to match.
void CCtrlLoad::FillKeywordAliasList(QListWidget* list, int keyword, CDbConnection& connection) {
    list->clear();
    CRecLnkStichwortAlias links(DatabasePath());
    links.Open();
    if (links.SeekFirstOfStichwort(keyword)) {
        COpDbDataAlias store;
        // The seek finds the first link of the keyword and the loop stops at the first row of
        // another one, so the links of a keyword must be adjacent in this order.
        for (; !links.IsEOF() && links.LSA_NrStichwort == keyword; links.MoveNext()) {
            CDataAliasBase alias;
            alias.SetNr(links.LSA_NrAlias);
            if (store.SelectByNr(connection, alias)) AddEntry(list, alias.GetName(), alias.GetNr());
        }
    }
    links.Close();
}

void CCtrlLoad::FillKeywordTree(QTreeWidget* tree) {
    // The empty function switches the progress reports off.
    FillKeywordTree(tree, DatabasePath(), {});
}

void CCtrlLoad::FillKeywordTree(QTreeWidget* tree, const QString& databasePath,
                                const std::function<void(int rowsRead, int rowCount)>& rowsRead) {
    // Created before the table is read, so an empty table still leaves the root in the tree.
    CTreeFiller filler(tree, databasePath);
    CRecKeywordTree rs(databasePath);
    rs.Open();
    if (!rs.IsTableEmpty()) {
        const int rowCount = int(rs.GetRecordCount());
        if (rowsRead) rowsRead(0, rowCount);
        int count = 0;
        // CTreeFiller depends on the saved order, which this index supplies; MoveFirst then starts
        // at the first row in that order.
        rs.SetCurrentIndex(QStringLiteral("KeySort"));
        for (rs.MoveFirst(); !rs.IsEOF(); rs.MoveNext()) {
            filler.Add(rs.KT_Level, rs.KT_NrStichwort, rs.KT_Name, rs.KT_Nr);
            // With 25 rows the reports are 0, 10 and 20 of 25; the end itself is not reported
            // unless the count is a multiple of ten.
            if (++count % 10 == 0 && rowsRead) rowsRead(count, rowCount);
        }
    }
    rs.Close();
    filler.Finish();
}

void CCtrlLoad::FillContentTree(QTreeWidget* tree, int folder) {
    FillContentTree(tree, folder, DatabasePath(), {});
}

void CCtrlLoad::FillContentTree(QTreeWidget* tree, int folder, const QString& databasePath,
                                const std::function<void(int rowsRead)>& rowsRead) {
    // Must come before the filler is created: clear deletes the items of the tree and would take
    // the filler's new root with it.
    tree->clear();
    CTreeFiller filler(tree, databasePath);
    CRecContent rs(databasePath);
    rs.Open();
    if (rs.SeekFirstInFolder(folder)) {
        int count = 0;
        // Ends at the first row of another folder, so the rows of a folder must be adjacent and in
        // tree order after the seek.
        for (; !rs.IsEOF() && rs.CO_NrFolder == folder; rs.MoveNext()) {
            filler.Add(rs.CO_Level, rs.CO_NrStichwort, rs.CO_Name, rs.CO_Nr);
            // Reports no start and no total: 25 rows give 10 and 20.
            if (++count % 10 == 0 && rowsRead) rowsRead(count);
        }
    }
    rs.Close();
    filler.Finish();
}

}  // namespace zv
