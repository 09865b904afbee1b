#include "CSqliteReadScope.h"

#include "CSqliteDatabase.h"

namespace zv {

CSqliteReadScope::CSqliteReadScope(std::shared_ptr<CSqliteDatabase> db) {
    // A connection busy on another thread is not this thread's to begin anything on.
    if (!db || db->IsBusyElsewhere() || db->InTransaction()) return;
    // Deferred: the locks are taken by the first read, so a scope without reads costs nothing.
    db->PrepareCached(QStringLiteral("BEGIN")).Execute();
    m_db = std::move(db);
}

CSqliteReadScope::~CSqliteReadScope() {
    if (!m_db || !m_db->InTransaction()) return;
    try {
        m_db->PrepareCached(QStringLiteral("COMMIT")).Execute();
    } catch (...) {
        // A read transaction that cannot end cleanly is given up: it changed nothing.
        try {
            m_db->Exec(QStringLiteral("ROLLBACK"));
        } catch (...) {
            // The connection ends it when closed.
        }
    }
}

}  // namespace zv
