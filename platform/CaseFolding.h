#pragma once
#include <QByteArray>
#include <QString>

struct sqlite3;

namespace zv {

// Name of the collation that compares texts without regard to letter case, for every letter (Ä = ä).
inline constexpr const char* kCaseFoldCollation = "ZVNOCASE";

// Orders like a German reader expects: letters with and without accents sort together (ä beside a,
// ß as ss), then by the case-folded text, so that texts are equal only when they differ in case alone.
// Most texts compare without building a key.
int CompareCaseFolded(const QString& a, const QString& b);
// The same order by building both keys: what every faster path must agree with.
int CompareCaseFoldedKeys(const QString& a, const QString& b);
// The same order on UTF-8 bytes, as the collation sees them; most texts compare without building a key.
int CompareCaseFoldedUtf8(const char* a, int lengthA, const char* b, int lengthB);

// The text as LIKE and the search index compare it: case-folded, and "ß" and "ẞ" as "ss", so that the
// Swiss and the upper-case spellings find the German one.
QString FoldForSearch(const QString& text);

// Matches an SQL LIKE pattern ("%", "_", optional escape character) ignoring case for all letters (as
// FoldForSearch folds them).
bool LikeMatch(const QString& pattern, const QString& text, QChar escape = QChar());

// The same match on UTF-8 texts as SQLite hands them over; texts of ASCII alone are matched without
// converting them.
bool LikeMatchUtf8(const char* pattern, int patternLength, const char* text, int textLength,
                   QChar escape = QChar());

// The most UTF-16 units that case folding makes of one code point in the fold table.
inline constexpr int kMaxFoldUnits = 6;
// Writes the UTF-16 units that FoldForSearch makes of the code point c to out (room for kMaxFoldUnits) and
// gives their number; -1 for a code point beyond the precomputed fold table.
int FoldCodePointUtf16(char32_t c, char16_t* out);

// What DecodeUtf8 gives for bytes that are not a UTF-8 sequence of one to three bytes.
inline constexpr char32_t kNoCodePoint = 0x110000;
// The code point that starts the UTF-8 text at (ending at end) and moves at past it; kNoCodePoint for
// four-byte sequences (beyond every table here), stray and overlong bytes.
char32_t DecodeUtf8(const char*& at, const char* end);

// The text as the search index stores it: FoldForSearch in UTF-8.
QByteArray FoldForSearchUtf8(const char* text, int length);

// Turns a Jet pattern ("*", "?") into an SQL LIKE pattern with "\" as escape character; the
// user's own "%", "_" and "\" are escaped. Use it with "LIKE ? ESCAPE '\'".
QString JetLikeToSqlLike(const QString& jetPattern);

// Escapes "%", "_" and "\" so that text matches itself in "LIKE ? ESCAPE '\'".
QString EscapeLikeText(const QString& text);

// Name of the SQL function that folds a text as the search index stores it (FoldForSearchUtf8). The name
// changes with the folding: an index whose triggers call another one is made anew. The older name stays
// registered for archives not yet opened since.
inline constexpr const char* kSearchFoldFunction = "zvfold2";
inline constexpr const char* kOlderSearchFoldFunction = "zvfold";

// Registers the collation, the LIKE function and the search fold function on a connection.
void RegisterCaseFolding(sqlite3* db);

}  // namespace zv
