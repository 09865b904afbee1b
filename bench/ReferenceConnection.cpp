#include "ReferenceConnection.h"

#include <sqlite3.h>

#include "CaseFolding.h"

namespace zv::bench {

namespace {

int CaseFoldCollate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CompareCaseFoldedUtf8(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

}  // namespace

void AddCaseFoldCollation(sqlite3* db) {
    sqlite3_create_collation(db, kCaseFoldCollation, SQLITE_UTF8, nullptr, &CaseFoldCollate);
}

ReferenceConnection::ReferenceConnection(const QString& path) {
    sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    AddCaseFoldCollation(m_db);
}

ReferenceConnection::~ReferenceConnection() {
    sqlite3_close(m_db);
}

}  // namespace zv::bench
