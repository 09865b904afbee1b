/*
 * Gives each test a separate SQLite archive with short calls to fill and read its keyword tables,
 * and turns a tree widget into plain text. The constructor creates the file and takes a shared
 * connection from the registry, which all the row helpers then use. Writers bind their values to
 * fixed INSERT statements. Readers return one colon-joined string per row in a fixed order, so a
 * whole table can be compared in one expectation. The two tree functions at the end walk the
 * top-level entries and leave the recursion to the local helpers.
 */
#include "KeywordArchive.h"

#include <gtest/gtest.h>
#include <QTreeWidget>

#include "ArchiveFixture.h"
#include "CConnectionRegistry.h"
#include "CCtrlItem.h"
#include "CSqliteDatabase.h"

namespace zv::test {

namespace {

// A leaf returns its bare text, without empty brackets. Names are not escaped, so a comma or
// bracket in a name would make the text ambiguous.
QString ItemText(const QTreeWidgetItem* item) {
    QString text = item->text(0);
    if (item->childCount() == 0) return text;
    QStringList children;
    for (int i = 0; i < item->childCount(); ++i) children << ItemText(item->child(i));
    return text + QLatin1Char('[') + children.join(QLatin1Char(',')) + QLatin1Char(']');
}

// Checks the entry before its children, depth first, so the first match in display order wins if a
// number occurs twice.
QTreeWidgetItem* Find(QTreeWidgetItem* item, int data) {
    if (CCtrlItem::ItemData(item) == data) return item;
    for (int i = 0; i < item->childCount(); ++i)
        if (QTreeWidgetItem* found = Find(item->child(i), data)) return found;
    return nullptr;
}

// Several archives in one test each get their own file.
QString NextArchiveName() {
    static int count = 0;
    return QStringLiteral("archive%1.db").arg(++count);
}

}  // namespace

// m_path must stay declared before m_db: members are initialised in that order, and the connection
// is looked up by the finished path.
CKeywordArchive::CKeywordArchive()
    : m_path(NewArchive(NextArchiveName())), m_db(CConnectionRegistry::ForPath(m_path)) {}

CKeywordArchive::~CKeywordArchive() {
    // Gives up this object's own reference first, so it no longer holds the connection when the
    // registry is told to close the path.
    m_db.reset();
    CConnectionRegistry::Close(m_path);
}

void CKeywordArchive::Exec(const QString& sql) {
    m_db->Exec(sql);
}

void CKeywordArchive::AddKeyword(int nr, const QString& name) {
    ExecSql(*m_db, QStringLiteral("INSERT INTO Tbl_Stichwort (ST_Nummer, ST_Name) VALUES (?, ?)"),
            {nr, name});
}

void CKeywordArchive::AddAlias(int nr, const QString& name) {
    ExecSql(*m_db, QStringLiteral("INSERT INTO Tbl_Alias (AL_Nr, AL_Name) VALUES (?, ?)"), {nr, name});
}

// Without a number the picture gets one from its key: AddPicture(1) stores "P-1".
void CKeywordArchive::AddPicture(int nr, const QString& number) {
    ExecSql(*m_db, QStringLiteral("INSERT INTO Tbl_Bild (BI_Nr, BI_Nummer) VALUES (?, ?)"),
            {nr, number.isEmpty() ? QStringLiteral("P-%1").arg(nr) : number});
}

// Parent, level and sort are stored unchecked, so the caller has to keep them consistent.
// Top-level rows have parent 0 and level 1; keyword -1 makes a text node.
void CKeywordArchive::AddNode(int nr, int parent, int level, int sort, int keyword, const QString& name) {
    ExecSql(
        *m_db,
        QStringLiteral(
            "INSERT INTO Tbl_KeywordTree (KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_NrStichwort, KT_Name) "
            "VALUES (?, ?, ?, ?, ?, ?)"),
        {nr, parent, level, sort, keyword, name});
}

void CKeywordArchive::LinkKeyword(int picture, int keyword, int type) {
    ExecSql(*m_db,
            QStringLiteral(
                "INSERT INTO Tbl_LnkBildStichwort (LBS_BildNr, LBS_StichwortNr, LBS_Typ) VALUES (?, ?, ?)"),
            {picture, keyword, type});
}

void CKeywordArchive::LinkNode(int picture, int node) {
    ExecSql(*m_db,
            QStringLiteral("INSERT INTO Tbl_LnkBildStichwortTree (LBST_NrBild, LBST_NrContent, LBST_State) "
                           "VALUES (?, ?, 0)"),
            {picture, node});
}

QStringList CKeywordArchive::KeywordLinks() {
    QStringList links;
    CSqliteStatement s = m_db->Prepare(QStringLiteral(
        "SELECT LBS_BildNr, LBS_StichwortNr, LBS_Typ FROM Tbl_LnkBildStichwort ORDER BY 1, 2"));
    while (s.Step())
        links << QStringLiteral("%1:%2:%3").arg(s.ColumnInt(0)).arg(s.ColumnInt(1)).arg(s.ColumnInt(2));
    return links;
}

QStringList CKeywordArchive::NodeLinks() {
    QStringList links;
    CSqliteStatement s = m_db->Prepare(QStringLiteral(
        "SELECT LBST_NrBild, LBST_NrContent, LBST_State FROM Tbl_LnkBildStichwortTree ORDER BY 1, 2"));
    while (s.Step()) {
        links << QStringLiteral("%1:%2").arg(s.ColumnInt(0)).arg(s.ColumnInt(1));
        // The returned text leaves the state out, so it is checked here; a failure is reported and
        // reading goes on.
        EXPECT_EQ(s.ColumnInt(2), 0) << "a node link kept a build state";
    }
    return links;
}

// The name is filled in last, so a percent marker inside it cannot be taken for a placeholder.
QStringList CKeywordArchive::TreeRows() {
    QStringList rows;
    CSqliteStatement s =
        m_db->Prepare(QStringLiteral("SELECT KT_Nr, KT_NrParent, KT_Level, KT_SortID, KT_NrStichwort, "
                                     "KT_Name FROM Tbl_KeywordTree ORDER BY 1"));
    while (s.Step())
        rows << QStringLiteral("%1:%2:%3:%4:%5:%6")
                    .arg(s.ColumnInt(0))
                    .arg(s.ColumnInt(1))
                    .arg(s.ColumnInt(2))
                    .arg(s.ColumnInt(3))
                    .arg(s.ColumnInt(4))
                    .arg(s.ColumnText(5));
    return rows;
}

// The argument is pasted into the SQL, so a caller may append a condition, as in "Tbl_Alias WHERE
// AL_Nr = 8".
int CKeywordArchive::Count(const QString& table) {
    return m_db->QueryValue(QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).toInt();
}

QString CKeywordArchive::Text(const QString& sql) {
    return m_db->QueryValue(sql).toString();
}

QString TreeText(const QTreeWidget& tree) {
    QStringList tops;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) tops << ItemText(tree.topLevelItem(i));
    return tops.join(QLatin1Char(';'));
}

QTreeWidgetItem* ItemWithData(const QTreeWidget& tree, int data) {
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        if (QTreeWidgetItem* found = Find(tree.topLevelItem(i), data)) return found;
    return nullptr;
}

}  // namespace zv::test
