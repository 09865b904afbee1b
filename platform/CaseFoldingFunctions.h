#pragma once
// The SQL side of the case folding: the collation and LIKE callbacks and their registration. Included by
// the programs after <sqlite3.h> and by the loadable extension after <sqlite3ext.h>, where every sqlite3_
// call goes through the loading connection's routines; hence one private copy per translation unit.
#include <QString>

#include "CaseFolding.h"

namespace zv {
namespace {

int CaseFoldCollate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CompareCaseFoldedUtf8(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

void CaseFoldLike(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!pattern || !text) {
        sqlite3_result_null(context);
        return;
    }
    QChar escape;
    if (argc == 3) {
        const QString e = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_value_text(argv[2])));
        if (e.size() != 1) {
            sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
            return;
        }
        escape = e[0];
    }
    sqlite3_result_int(
        context,
        LikeMatchUtf8(pattern, sqlite3_value_bytes(argv[0]), text, sqlite3_value_bytes(argv[1]), escape) ? 1
                                                                                                         : 0);
}

void SearchFold(sqlite3_context* context, int, sqlite3_value** argv) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    if (!text) {
        sqlite3_result_null(context);
        return;
    }
    const QByteArray folded = FoldForSearchUtf8(text, sqlite3_value_bytes(argv[0]));
    sqlite3_result_text(context, folded.constData(), static_cast<int>(folded.size()), SQLITE_TRANSIENT);
}

int RegisterCaseFoldingFunctions(sqlite3* db) {
    int rc = sqlite3_create_collation(db, kCaseFoldCollation, SQLITE_UTF8, nullptr, &CaseFoldCollate);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 2, flags, nullptr, &CaseFoldLike, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 3, flags, nullptr, &CaseFoldLike, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, kSearchFoldFunction, 1, flags, nullptr, &SearchFold, nullptr,
                                     nullptr);
    return rc;
}

}  // namespace
}  // namespace zv
