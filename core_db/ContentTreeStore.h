#pragma once
#include <QString>

#include "CMyTreeCtrl.h"

namespace zv {

// Stores a drop in a content tree: the entry (CO_Nr) gets newParent as CO_NrParent in the database at
// databasePath. False when the entry is gone or the engine refused the write.
bool StoreContentParent(const QString& databasePath, int entry, int newParent);

// The store a content-tree editor gives its CMyTreeCtrl: the current archive database.
CMyTreeCtrl::StoreParent ContentTreeStore();

}  // namespace zv
