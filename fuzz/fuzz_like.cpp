// The LIKE matcher: any pattern, text and escape. The prepared pattern, on raw bytes and inside SQLite
// (one pattern over rows of different texts), answers as the general matcher on the decoded texts; short
// ones are also compared with plain backtracking.
#include <sqlite3.h>

#include <array>
#include <cstdint>

#include "CLikePattern.h"
#include "CaseFolding.h"
#include "FuzzSupport.h"
#include "LikeReference.h"

using namespace zv;

namespace {

// Escapes beyond ASCII, picked by the first byte from 0x80 on: letters that fold into others or into
// ASCII.
constexpr std::array<char16_t, 6> kOtherEscapes = {u'\u00DF', u'\u212A', u'\u00C4',
                                                   u'\u1E9E', u'\u0130', u'\u00E4'};

sqlite3* Database() {
    static sqlite3* const db = [] {
        sqlite3* opened = nullptr;
        sqlite3_open(":memory:", &opened);
        RegisterCaseFolding(opened);
        return opened;
    }();
    return db;
}

// like(pattern, text[, escape]) over two rows, text and other, in one statement: -1 for an error.
std::array<int, 2> SqlLike(const QByteArray& pattern, const QByteArray& text, const QByteArray& other,
                           const QByteArray* escape) {
    const char* sql = escape ? "SELECT like(?1, value, ?3) FROM (SELECT ?2 AS value UNION ALL SELECT ?4)"
                             : "SELECT like(?1, value) FROM (SELECT ?2 AS value UNION ALL SELECT ?4)";
    sqlite3_stmt* statement = nullptr;
    std::array<int, 2> results{-1, -1};
    if (sqlite3_prepare_v2(Database(), sql, -1, &statement, nullptr) != SQLITE_OK) __builtin_trap();
    sqlite3_bind_text(statement, 1, pattern.constData(), int(pattern.size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 2, text.constData(), int(text.size()), SQLITE_STATIC);
    if (escape) sqlite3_bind_text(statement, 3, escape->constData(), int(escape->size()), SQLITE_STATIC);
    sqlite3_bind_text(statement, 4, other.constData(), int(other.size()), SQLITE_STATIC);
    for (int& result : results) {
        if (sqlite3_step(statement) != SQLITE_ROW) break;
        result = sqlite3_column_int(statement, 0);
    }
    sqlite3_finalize(statement);
    return results;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    fuzz::Initialize(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const QByteArray bytes = fuzz::Bytes(data + 1, size - 1);
    const qsizetype split = bytes.indexOf('\0');
    // Raw bytes: not always UTF-8, and the text may hold NUL.
    const QByteArray rawPattern = split < 0 ? bytes : bytes.left(split);
    const QByteArray rawText = split < 0 ? QByteArray() : bytes.mid(split + 1);
    const QChar escape = data[0] >= 0x80 ? QChar(kOtherEscapes[data[0] % kOtherEscapes.size()])
                                         : (data[0] != 0 ? QChar(data[0]) : QChar());
    const QString pattern = QString::fromUtf8(rawPattern);
    const QString text = QString::fromUtf8(rawText);
    const bool matches = LikeMatch(pattern, text, escape);

    const CLikePattern prepared(rawPattern.constData(), int(rawPattern.size()), escape);
    if (prepared.Matches(rawText.constData(), int(rawText.size())) != matches) __builtin_trap();
    // The same on valid UTF-8, where texts of ASCII alone take their own path.
    const QByteArray p = pattern.toUtf8();
    const QByteArray t = text.toUtf8();
    if (LikeMatchUtf8(p.constData(), int(p.size()), t.constData(), int(t.size()), escape) != matches)
        __builtin_trap();

    // In a statement the pattern is prepared once for both rows; the other row's text differs in case.
    const QByteArray other = text.toUpper().toUtf8();
    const QByteArray escapeText = QString(escape).toUtf8();
    const std::array<int, 2> sql =
        SqlLike(rawPattern, rawText, other, escape.isNull() ? nullptr : &escapeText);
    if (sql[0] != int(matches) || sql[1] != int(LikeMatch(pattern, QString::fromUtf8(other), escape)))
        __builtin_trap();

    if (pattern.size() <= 12 && text.size() <= 24 &&
        matches != test::BacktrackingLikeMatch(pattern.toCaseFolded(), text.toCaseFolded(),
                                               escape.isNull() ? escape : escape.toCaseFolded())) {
        __builtin_trap();
    }
    return 0;
}
