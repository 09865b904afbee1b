#pragma once
// The SQL side of the case folding: the collation and LIKE callbacks and their registration. Included by
// the programs after <sqlite3.h> and by the loadable extension after <sqlite3ext.h>, where every sqlite3_
// call goes through the loading connection's routines; hence one private copy per translation unit.
#include <QByteArray>
#include <QString>
#include <memory>

#include "CLikePattern.h"
#include "CaseFolding.h"

namespace zv {
namespace {

int CaseFoldCollate(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return CompareCaseFoldedUtf8(static_cast<const char*>(a), lengthA, static_cast<const char*>(b), lengthB);
}

// A statement's LIKE pattern made ready once, kept with the escape it was made with: an escape that
// changes from row to row makes it anew.
struct CompiledLike {
    CLikePattern pattern;
    QByteArray escape;

    bool HasEscape(const char* text) const { return text && escape == text; }
};

void DeleteCompiledLike(void* compiled) {
    delete static_cast<CompiledLike*>(compiled);
}

void CaseFoldLike(sqlite3_context* context, int argc, sqlite3_value** argv) {
    const auto* pattern = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    const auto* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[1]));
    if (!pattern || !text) {
        sqlite3_result_null(context);
        return;
    }
    const auto* escapeText = argc == 3 ? reinterpret_cast<const char*>(sqlite3_value_text(argv[2])) : nullptr;
    auto* compiled = static_cast<CompiledLike*>(sqlite3_get_auxdata(context, 0));
    std::unique_ptr<CompiledLike> made;
    if (!compiled || (argc == 3 && !compiled->HasEscape(escapeText))) {
        QChar escape;
        if (argc == 3) {
            const QString e = QString::fromUtf8(escapeText);
            if (e.size() != 1) {
                sqlite3_result_error(context, "ESCAPE expression must be a single character", -1);
                return;
            }
            escape = e[0];
        }
        made = std::make_unique<CompiledLike>(CompiledLike{
            CLikePattern(pattern, sqlite3_value_bytes(argv[0]), escape), QByteArray(escapeText)});
        compiled = made.get();
    }
    sqlite3_result_int(context, compiled->pattern.Matches(text, sqlite3_value_bytes(argv[1])) ? 1 : 0);
    // SQLite may free it at once: handed over last.
    if (made) sqlite3_set_auxdata(context, 0, made.release(), &DeleteCompiledLike);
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
    for (const char* name : {kSearchFoldFunction, kOlderSearchFoldFunction}) {
        if (rc == SQLITE_OK)
            rc = sqlite3_create_function(db, name, 1, flags, nullptr, &SearchFold, nullptr, nullptr);
    }
    return rc;
}

}  // namespace
}  // namespace zv
