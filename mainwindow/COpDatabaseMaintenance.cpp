/*
 * Two whole-archive jobs on an SQLite file: one rewrites it compactly, the other empties its
 * content tables. Both refuse a missing path before a connection is asked for. Compaction closes
 * the registry's connection and works on one of its own, while emptying uses the registry's
 * connection inside a single transaction.
 */
#include "COpDatabaseMaintenance.h"

#include <QStringList>

#include "CConnectionRegistry.h"
#include "CFileSDF.h"
#include "CSqliteDatabase.h"
#include "FolderHelpers.h"

namespace zv {

void COpCompactDatabase::Run() {
    if (!FileExists(m_path)) throw CFileException(m_path);
    // VACUUM needs the only connection to the file.
    CConnectionRegistry::Close(m_path);
    // Local to Run, so it ends with the method. No transaction is opened around it, because SQLite
    // refuses VACUUM inside one.
    CSqliteDatabase db(m_path);
    db.Exec(QStringLiteral("VACUUM"));
}

const QStringList& COpInitDatabase::Tables() {
    static const QStringList tables = {
        QStringLiteral("Tbl_Bild"),
        QStringLiteral("Tbl_Stichwort"),
        QStringLiteral("Tbl_LnkBildStichwort"),
        QStringLiteral("Tbl_Objekt"),
        QStringLiteral("Tbl_Filter"),
        QStringLiteral("Tbl_FilterDetail"),
        QStringLiteral("Tbl_Report"),
        QStringLiteral("Tbl_ReportLine"),
        QStringLiteral("Tbl_ReportField"),
        QStringLiteral("Tbl_Medium"),
        QStringLiteral("Tbl_Alias"),
        QStringLiteral("Tbl_Content"),
        QStringLiteral("Tbl_Folder"),
        QStringLiteral("Tbl_LnkBildFolder"),
        QStringLiteral("Tbl_LnkStichwortAlias"),
        QStringLiteral("Tbl_KeywordTree"),
        // Links into the emptied tables: left behind they would attach to the next new rows.
        QStringLiteral("Tbl_LnkBildStichwortTree"),
        QStringLiteral("Tbl_LnkBildBild"),
        QStringLiteral("Tbl_LnkUserBild"),
        QStringLiteral("Tbl_LnkUserStichwort"),
    };
    return tables;
}

void COpInitDatabase::Run() {
    if (!FileExists(m_path)) throw CFileException(m_path);
    const auto db = CConnectionRegistry::ForPath(m_path);
    CSqliteTransaction transaction(*db);
    for (int step = 0; step < Tables().size(); ++step) {
        // Steps run from 0 (Tbl_Bild) to 19 for the 20 tables; the callback runs while the
        // transaction is open.
        if (m_progress) m_progress(step);
        db->Exec(QStringLiteral("DELETE FROM ") + Tables()[step]);
    }
    transaction.Commit();
}

}  // namespace zv
