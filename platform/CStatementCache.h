#pragma once
#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zv {

// The idle prepared statements of one connection, by SQL text, for statements run again and again.
// A statement given back is reset and its bindings cleared, so that it holds no read open and carries
// nothing into its next use. At most one idle statement per text is kept, the least recently given
// back dropped beyond the capacity. Once closed (the connection is about to close), nothing is kept
// and statements given back are finalised.
class CStatementCache {
  public:
    static constexpr size_t kCapacity = 32;

    CStatementCache();
    ~CStatementCache();
    CStatementCache(const CStatementCache&) = delete;
    CStatementCache& operator=(const CStatementCache&) = delete;

    // The idle statement of the text, taken out of the cache; nullptr when there is none.
    sqlite3_stmt* Take(const QString& sql);
    void GiveBack(const QString& sql, sqlite3_stmt* stmt) noexcept;
    // Finalises the idle statements and keeps none from now on.
    void Close() noexcept;

  private:
    struct Entry {
        QString sql;
        sqlite3_stmt* stmt = nullptr;
    };
    std::vector<Entry> m_idle;  // the most recently given back last
    bool m_closed = false;
};

}  // namespace zv
