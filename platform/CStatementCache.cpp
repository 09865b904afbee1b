/*
 * Keeps idle statements in a short list ordered by when they came back. Take removes an entry and
 * passes ownership to the caller; GiveBack returns it, and Close ends all keeping.
 */
#include "CStatementCache.h"

#include <sqlite3.h>

#include <algorithm>

namespace zv {

CStatementCache::CStatementCache() {
    // Giving back then never allocates.
    m_idle.reserve(kCapacity + 1);
}

CStatementCache::~CStatementCache() {
    Close();
}

sqlite3_stmt* CStatementCache::Take(const QString& sql) {
    const auto it =
        std::find_if(m_idle.begin(), m_idle.end(), [&sql](const Entry& e) { return e.sql == sql; });
    if (it == m_idle.end()) return nullptr;
    sqlite3_stmt* stmt = it->stmt;
    m_idle.erase(it);
    return stmt;
}

void CStatementCache::GiveBack(const QString& sql, sqlite3_stmt* stmt) noexcept {
    if (!stmt) return;
    sqlite3_reset(stmt);
    sqlite3_clear_bindings(stmt);
    // If two statements of one text were out, the first returned is kept and the second finalised.
    const bool known =
        std::any_of(m_idle.begin(), m_idle.end(), [&sql](const Entry& e) { return e.sql == sql; });
    if (m_closed || known) {
        sqlite3_finalize(stmt);
        return;
    }
    m_idle.push_back({sql, stmt});
    // The 33rd entry goes in before the oldest leaves, which is why one extra place is reserved.
    if (m_idle.size() > kCapacity) {
        sqlite3_finalize(m_idle.front().stmt);
        m_idle.erase(m_idle.begin());
    }
}

void CStatementCache::Close() noexcept {
    m_closed = true;
    for (const Entry& e : m_idle) sqlite3_finalize(e.stmt);
    m_idle.clear();
}

}  // namespace zv
