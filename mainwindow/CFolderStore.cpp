/*
 * Reads and changes folders and their links through the connection the registry holds for the
 * archive's path. A folder's order is LBF_NrSort with LBF_Nr to settle ties, in LoadRows as in
 * SaveOrder, so the two have to agree. Changes that take several statements run in one transaction
 * each.
 */
#include "CFolderStore.h"

#include <set>

#include "CConnectionRegistry.h"
#include "CDataFolder.h"
#include "CSqliteDatabase.h"

namespace zv {

CFolderStore::CFolderStore(const QString& databasePath) : m_db(CConnectionRegistry::ForPath(databasePath)) {}

std::vector<CFolderStore::Folder> CFolderStore::Folders() const {
    std::vector<Folder> folders;
    CSqliteStatement query = m_db->Prepare(
        QStringLiteral("SELECT FO_Nr, FO_Name FROM Tbl_Folder WHERE FO_Nr <> 0 ORDER BY FO_Nr"));
    while (query.Step()) folders.push_back({query.ColumnInt(0), query.ColumnText(1)});
    return folders;
}

bool CFolderStore::ReadFolder(qint32 nr, CDataFolder* folder) const {
    CSqliteStatement query = m_db->Prepare(QStringLiteral(
        "SELECT FO_Nr, FO_Name, FO_Beschreibung, FO_AutoMode, FO_Duration, FO_Repeat FROM Tbl_Folder "
        "WHERE FO_Nr = ?"));
    query.BindInt(1, nr);
    if (!query.Step()) {
        // Only the number is set here; the other fields of folder keep what they held before.
        folder->SetNr(-1);
        return false;
    }
    folder->SetNr(query.ColumnInt(0));
    folder->SetName(query.ColumnText(1));
    folder->SetDescription(query.ColumnText(2));
    folder->SetAutoMode(query.ColumnInt(3) != 0);
    folder->SetSeconds(query.ColumnInt(4));
    folder->SetRepeat(query.ColumnInt(5) != 0);
    return true;
}

std::vector<CFolderRow> CFolderStore::LoadRows(qint32 folder, bool onlyNew,
                                               const std::function<void(int)>& rowAdded) const {
    std::vector<CFolderRow> rows;
    CSqliteStatement query = m_db->Prepare(QStringLiteral(
        "SELECT b.BI_Nummer, b.BI_Title, l.LBF_Nr, b.BI_ImportNew, l.LBF_NrBild FROM Tbl_LnkBildFolder l "
        "JOIN Tbl_Bild b ON b.BI_Nr = l.LBF_NrBild WHERE l.LBF_NrFolder = ? "
        "ORDER BY l.LBF_NrSort, l.LBF_Nr"));
    query.BindInt(1, folder);
    while (query.Step()) {
        // Skipped rows are not reported, so rowAdded counts the rows kept and not those read.
        if (onlyNew && query.ColumnInt(3) == 0) continue;
        rows.push_back({query.ColumnText(0), query.ColumnText(1), query.ColumnInt(2), query.ColumnInt(4)});
        if (rowAdded) rowAdded(static_cast<int>(rows.size()));
    }
    return rows;
}

// The insert leaves LBF_NrSort to the table's default; a place in the order is stored by
// SaveOrder. Pictures that do not exist are skipped, so the result can be shorter than the list
// given.
std::vector<CFolderRow> CFolderStore::AddLinks(qint32 folder, const std::vector<qint32>& pictures) {
    std::vector<CFolderRow> rows;
    CSqliteTransaction transaction(*m_db);
    CSqliteStatement pictureQuery =
        m_db->Prepare(QStringLiteral("SELECT BI_Nummer, BI_Title FROM Tbl_Bild WHERE BI_Nr = ?"));
    CSqliteStatement insert = m_db->Prepare(
        QStringLiteral("INSERT INTO Tbl_LnkBildFolder (LBF_NrBild, LBF_NrFolder) VALUES (?, ?)"));
    // SQLite keeps bindings over a reset, so the folder is bound once for all inserts.
    insert.BindInt(2, folder);
    for (qint32 picture : pictures) {
        // SQLite refuses to bind to a statement that has been stepped and not reset.
        pictureQuery.Reset();
        pictureQuery.BindInt(1, picture);
        if (!pictureQuery.Step()) continue;
        insert.Reset();
        insert.BindInt(1, picture);
        insert.Execute();
        CFolderRow row;
        row.number = pictureQuery.ColumnText(0);
        row.title = pictureQuery.ColumnText(1).replace(QStringLiteral("\r\n"), QStringLiteral("  "));
        // Read before the next turn inserts another row and replaces the value.
        row.link = static_cast<qint32>(m_db->LastInsertRowId());
        row.picture = picture;
        rows.push_back(std::move(row));
    }
    // The last SELECT may still stand on its row; the reset ends it before the commit, so that it
    // holds no read lock beyond it.
    pictureQuery.Reset();
    transaction.Commit();
    return rows;
}

void CFolderStore::DeleteLinks(const std::vector<qint32>& links) {
    CSqliteTransaction transaction(*m_db);
    CSqliteStatement remove = m_db->Prepare(QStringLiteral("DELETE FROM Tbl_LnkBildFolder WHERE LBF_Nr = ?"));
    for (qint32 link : links) {
        remove.Reset();
        remove.BindInt(1, link);
        remove.Execute();
    }
    transaction.Commit();
}

// Walks the stored order and puts the next listed link wherever a listed one stood. With 1, 2, 3,
// 4 stored and 4, 2 listed, places 0 and 2 keep 1 and 3, while places 1 and 3 get 4 and 2: the new
// order is 1, 4, 3, 2. Every place is rewritten, from 0 without gaps.
void CFolderStore::SaveOrder(qint32 folder, const std::vector<qint32>& listedLinks) {
    CSqliteTransaction transaction(*m_db);
    std::vector<qint32> stored;
    {
        CSqliteStatement query = m_db->Prepare(QStringLiteral(
            "SELECT LBF_Nr FROM Tbl_LnkBildFolder WHERE LBF_NrFolder = ? ORDER BY LBF_NrSort, LBF_Nr"));
        query.BindInt(1, folder);
        while (query.Step()) stored.push_back(query.ColumnInt(0));
    }
    const std::set<qint32> inFolder(stored.begin(), stored.end());
    std::vector<qint32> listed;
    std::set<qint32> seen;
    // Links of other folders and repeated ones are dropped, so listed holds exactly the links in
    // seen. That is why next cannot run past its end below, as long as LBF_Nr is unique.
    for (qint32 link : listedLinks)
        if (inFolder.count(link) && seen.insert(link).second) listed.push_back(link);

    auto next = listed.begin();
    CSqliteStatement update =
        m_db->Prepare(QStringLiteral("UPDATE Tbl_LnkBildFolder SET LBF_NrSort = ? WHERE LBF_Nr = ?"));
    for (size_t place = 0; place < stored.size(); ++place) {
        const qint32 link = seen.count(stored[place]) ? *next++ : stored[place];
        update.Reset();
        update.BindInt(1, static_cast<qint64>(place));
        update.BindInt(2, link);
        update.Execute();
    }
    transaction.Commit();
}

// The links go first, so that at no step does a link of this folder name a deleted one; the
// transaction makes both deletions take effect together.
void CFolderStore::DeleteFolder(qint32 folder) {
    CSqliteTransaction transaction(*m_db);
    for (const char* sql :
         {"DELETE FROM Tbl_LnkBildFolder WHERE LBF_NrFolder = ?", "DELETE FROM Tbl_Folder WHERE FO_Nr = ?"}) {
        CSqliteStatement remove = m_db->Prepare(QLatin1String(sql));
        remove.BindInt(1, folder);
        remove.Execute();
    }
    transaction.Commit();
}

// A number without a row changes nothing and is not reported.
void CFolderStore::SaveSlideShowSettings(const CDataFolder& folder) {
    CSqliteStatement update = m_db->Prepare(QStringLiteral(
        "UPDATE Tbl_Folder SET FO_AutoMode = ?, FO_Duration = ?, FO_Repeat = ? WHERE FO_Nr = ?"));
    update.BindInt(1, folder.GetAutoMode() ? 1 : 0);
    update.BindInt(2, folder.GetSeconds());
    update.BindInt(3, folder.GetRepeat() ? 1 : 0);
    update.BindInt(4, folder.GetNr());
    update.Execute();
}

// A link that is gone leaves no gap, so positions in the result need not match those in links.
std::vector<qint32> CFolderStore::PicturesOf(const std::vector<qint32>& links) const {
    std::vector<qint32> pictures;
    CSqliteStatement query =
        m_db->Prepare(QStringLiteral("SELECT LBF_NrBild FROM Tbl_LnkBildFolder WHERE LBF_Nr = ?"));
    for (qint32 link : links) {
        query.Reset();
        query.BindInt(1, link);
        if (query.Step()) pictures.push_back(query.ColumnInt(0));
    }
    return pictures;
}

// On false, title is left as it was.
bool CFolderStore::TitleOf(qint32 link, QString* title) const {
    CSqliteStatement query = m_db->Prepare(
        QStringLiteral("SELECT b.BI_Title FROM Tbl_LnkBildFolder l JOIN Tbl_Bild b ON b.BI_Nr = l.LBF_NrBild "
                       "WHERE l.LBF_Nr = ?"));
    query.BindInt(1, link);
    if (!query.Step()) return false;
    *title = query.ColumnText(0);
    return true;
}

}  // namespace zv
