/*
 * Writes an entry's new parent to the database and offers that write as a callback for the tree
 * control.
 */
#include "ContentTreeStore.h"

#include "CAppData.h"
#include "CDbException.h"
#include "CRecContent.h"

namespace zv {

bool StoreContentParent(const QString& databasePath, int entry, int newParent) {
    try {
        CRecContent rs(databasePath);
        rs.Open();
        if (!rs.SeekNr(entry)) return false;
        rs.Edit();
        rs.CO_NrParent = newParent;
        rs.Update();
        return true;
    } catch (const CDbException&) {
        return false;
    }
}

CMyTreeCtrl::StoreParent ContentTreeStore() {
    return [](int entry, int newParent) {
        // The path is read at each call, so a callback made before a change of database writes to
        // the new one.
        return StoreContentParent(CAppData::Current().GetDatabasePath(), entry, newParent);
    };
}

}  // namespace zv
