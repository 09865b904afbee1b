#include "CaseFolding.h"

#include <vector>

#include <sqlite3.h>

#include <cstring>

namespace zv {
namespace {

QString PrimaryKey(const QString& text) {
    const QString decomposed = text.toCaseFolded().normalized(QString::NormalizationForm_D);
    QString key;
    key.reserve(decomposed.size());
    for (const QChar c : decomposed) {
        const auto category = c.category();
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_SpacingCombining ||
            category == QChar::Mark_Enclosing) {
            continue;
        }
        if (c == QChar(0x00DF)) {
            key += QStringLiteral("ss");
        } else {
            key += c;
        }
    }
    return key;
}

bool IsAscii(const char* text, int length) {
    for (int i = 0; i < length; ++i) {
        if (static_cast<unsigned char>(text[i]) >= 0x80) return false;
    }
    return true;
}

int AsciiCompare(const char* a, int lengthA, const char* b, int lengthB) {
    const int n = lengthA < lengthB ? lengthA : lengthB;
    for (int i = 0; i < n; ++i) {
        int ca = static_cast<unsigned char>(a[i]);
        int cb = static_cast<unsigned char>(b[i]);
        if (ca >= 'A' && ca <= 'Z') ca += 'a' - 'A';
        if (cb >= 'A' && cb <= 'Z') cb += 'a' - 'A';
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return lengthA == lengthB ? 0 : (lengthA < lengthB ? -1 : 1);
}

int CollationCallback(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const auto* ta = static_cast<const char*>(a);
    const auto* tb = static_cast<const char*>(b);
    if (IsAscii(ta, lengthA) && IsAscii(tb, lengthB)) {
        return AsciiCompare(ta, lengthA, tb, lengthB);
    }
    return CompareCaseFolded(QString::fromUtf8(ta, lengthA), QString::fromUtf8(tb, lengthB));
}

// One character of a pattern piece: a literal or "_" (any one character).
struct PatternChar {
    QChar c;
    bool any;
};

// The pattern cut at its runs of "%": pieces[0] must start the text, the last piece end it, the others
// follow in order anywhere between.
struct LikePattern {
    std::vector<std::vector<PatternChar>> pieces{1};
};

LikePattern SplitPattern(const QString& p, QChar escape) {
    LikePattern pattern;
    for (qsizetype pi = 0; pi < p.size();) {
        const QChar pc = p[pi];
        if (!escape.isNull() && pc == escape && pi + 1 < p.size()) {
            pattern.pieces.back().push_back({p[pi + 1], false});
            pi += 2;
        } else if (pc == QLatin1Char('%')) {
            while (pi < p.size() && p[pi] == QLatin1Char('%')) ++pi;
            pattern.pieces.emplace_back();
        } else {
            pattern.pieces.back().push_back({pc, pc == QLatin1Char('_')});
            ++pi;
        }
    }
    return pattern;
}

bool PieceMatchesAt(const std::vector<PatternChar>& piece, const QString& t, qsizetype at) {
    if (at < 0 || at + static_cast<qsizetype>(piece.size()) > t.size()) return false;
    for (size_t i = 0; i < piece.size(); ++i) {
        if (!piece[i].any && piece[i].c != t[at + static_cast<qsizetype>(i)]) return false;
    }
    return true;
}

// Greedy: each middle piece is taken at its leftmost place, which leaves the most room for the rest.
// Pieces have fixed lengths, so this never needs to go back (no exponential time on "%a%a%a...b").
bool MatchPattern(const LikePattern& pattern, const QString& t) {
    const auto& pieces = pattern.pieces;
    const auto& first = pieces.front();
    if (pieces.size() == 1)
        return static_cast<qsizetype>(first.size()) == t.size() && PieceMatchesAt(first, t, 0);
    if (!PieceMatchesAt(first, t, 0)) return false;
    qsizetype ti = static_cast<qsizetype>(first.size());
    for (size_t k = 1; k + 1 < pieces.size(); ++k) {
        const auto& piece = pieces[k];
        const qsizetype last = t.size() - static_cast<qsizetype>(piece.size());
        while (ti <= last && !PieceMatchesAt(piece, t, ti)) ++ti;
        if (ti > last) return false;
        ti += static_cast<qsizetype>(piece.size());
    }
    const auto& tail = pieces.back();
    const qsizetype at = t.size() - static_cast<qsizetype>(tail.size());
    return at >= ti && PieceMatchesAt(tail, t, at);
}

void LikeCallback(sqlite3_context* context, int argc, sqlite3_value** argv) {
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
    sqlite3_result_int(context,
                       LikeMatch(QString::fromUtf8(pattern), QString::fromUtf8(text), escape) ? 1 : 0);
}

}  // namespace

int CompareCaseFolded(const QString& a, const QString& b) {
    const int primary = PrimaryKey(a).compare(PrimaryKey(b));
    if (primary != 0) return primary < 0 ? -1 : 1;
    const int folded = a.toCaseFolded().compare(b.toCaseFolded());
    return folded < 0 ? -1 : (folded > 0 ? 1 : 0);
}

bool LikeMatch(const QString& pattern, const QString& text, QChar escape) {
    const QChar foldedEscape = escape.isNull() ? escape : escape.toCaseFolded();
    return MatchPattern(SplitPattern(pattern.toCaseFolded(), foldedEscape), text.toCaseFolded());
}

QString JetLikeToSqlLike(const QString& jetPattern) {
    QString result;
    result.reserve(jetPattern.size() + 4);
    for (const QChar c : jetPattern) {
        if (c == QLatin1Char('*')) {
            result += QLatin1Char('%');
        } else if (c == QLatin1Char('?')) {
            result += QLatin1Char('_');
        } else if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
            result += c;
        } else {
            result += c;
        }
    }
    return result;
}

QString EscapeLikeText(const QString& text) {
    QString result;
    result.reserve(text.size() + 4);
    for (const QChar c : text) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\')) {
            result += QLatin1Char('\\');
        }
        result += c;
    }
    return result;
}

void RegisterCaseFolding(sqlite3* db) {
    sqlite3_create_collation(db, kCaseFoldCollation, SQLITE_UTF8, nullptr, &CollationCallback);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    sqlite3_create_function(db, "like", 2, flags, nullptr, &LikeCallback, nullptr, nullptr);
    sqlite3_create_function(db, "like", 3, flags, nullptr, &LikeCallback, nullptr, nullptr);
}

}  // namespace zv
