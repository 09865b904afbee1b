#include "CaseFolding.h"

#include <vector>

#include <sqlite3.h>

#include "CLikePattern.h"
#include "CaseFoldingFunctions.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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

bool IsAscii(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) return false;
    }
    return true;
}

int AsciiCompare(const QString& a, const QString& b) {
    const int folded = a.compare(b, Qt::CaseInsensitive);
    return folded < 0 ? -1 : (folded > 0 ? 1 : 0);
}

// What one code point contributes to the two keys of CompareCaseFolded. Both keys are built code point
// by code point (folding and decomposition look at nothing else, and the dropped marks are the only ones
// that canonical reordering moves), so comparing these pieces in turn gives the same answer without
// building either key.
struct FoldPieces {
    static constexpr int kMaxUnits = kMaxFoldUnits;
    std::array<char16_t, kMaxUnits> primary{};
    std::array<char16_t, kMaxUnits> folded{};
    std::uint8_t primaryLength = 0;
    std::uint8_t foldedLength = 0;
    bool usable = false;
};

// The scripts that archives hold in practice; anything above takes the general path.
constexpr char32_t kTableEnd = 0x3000;
static_assert(kNoCodePoint >= kTableEnd);

const std::array<FoldPieces, kTableEnd>& FoldTable() {
    static const auto table = [] {
        auto pieces = std::make_unique<std::array<FoldPieces, kTableEnd>>();
        for (char32_t c = 0; c < kTableEnd; ++c) {
            if (c >= 0xD800 && c < 0xE000) continue;
            const QString text = QString::fromUcs4(&c, 1);
            const QString primary = PrimaryKey(text);
            const QString folded = text.toCaseFolded();
            FoldPieces& entry = (*pieces)[c];
            if (primary.size() > FoldPieces::kMaxUnits || folded.size() > FoldPieces::kMaxUnits) continue;
            for (qsizetype i = 0; i < primary.size(); ++i) entry.primary[i] = primary[i].unicode();
            for (qsizetype i = 0; i < folded.size(); ++i) entry.folded[i] = folded[i].unicode();
            entry.primaryLength = static_cast<std::uint8_t>(primary.size());
            entry.foldedLength = static_cast<std::uint8_t>(folded.size());
            entry.usable = true;
        }
        return pieces;
    }();
    return *table;
}

// Reads UTF-8 code point by code point; what is not valid UTF-8 lies beyond the table.
class Utf8Source {
  public:
    Utf8Source(const char* text, int length) : m_at(text), m_end(text + length) {}
    bool AtEnd() const { return m_at == m_end; }
    char32_t Decode() { return DecodeUtf8(m_at, m_end); }

  private:
    const char* m_at;
    const char* m_end;
};

// Reads UTF-16 unit by unit; surrogates (code points beyond the table) give kTableEnd.
class Utf16Source {
  public:
    explicit Utf16Source(const QString& text)
        : m_at(reinterpret_cast<const char16_t*>(text.utf16())), m_end(m_at + text.size()) {}
    bool AtEnd() const { return m_at == m_end; }
    char32_t Decode() {
        const char16_t unit = *m_at++;
        return unit >= 0xD800 && unit < 0xE000 ? kTableEnd : unit;
    }

  private:
    const char16_t* m_at;
    const char16_t* m_end;
};

// Hands out the UTF-16 units of one key of a text, code point by code point. Fails on a code point the
// table cannot answer.
template <class Source>
class KeyCursor {
  public:
    KeyCursor(Source source, bool primary) : m_source(source), m_table(FoldTable()), m_primary(primary) {}

    // The next unit, or nothing at the end; sets failed when the fast path cannot answer.
    std::optional<char16_t> Next(bool& failed) {
        while (m_pending == m_pendingLength) {
            if (m_source.AtEnd()) return std::nullopt;
            const char32_t c = m_source.Decode();
            if (c >= kTableEnd || !m_table[c].usable) {
                failed = true;
                return std::nullopt;
            }
            const FoldPieces& entry = m_table[c];
            m_units = m_primary ? entry.primary.data() : entry.folded.data();
            m_pendingLength = m_primary ? entry.primaryLength : entry.foldedLength;
            m_pending = 0;
        }
        return m_units[m_pending++];
    }

  private:
    Source m_source;
    const std::array<FoldPieces, kTableEnd>& m_table;
    bool m_primary;
    const char16_t* m_units = nullptr;
    int m_pending = 0;
    int m_pendingLength = 0;
};

// Compares one key of both texts unit by unit, as QString::compare would compare the built keys.
template <class Source>
std::optional<int> CompareKeys(const Source& a, const Source& b, bool primary) {
    KeyCursor<Source> left(a, primary);
    KeyCursor<Source> right(b, primary);
    bool failed = false;
    for (;;) {
        const std::optional<char16_t> x = left.Next(failed);
        const std::optional<char16_t> y = right.Next(failed);
        if (failed) return std::nullopt;
        if (!x || !y) return x ? 1 : (y ? -1 : 0);
        if (*x != *y) return *x < *y ? -1 : 1;
    }
}

template <class Source>
std::optional<int> CompareFast(const Source& a, const Source& b) {
    const std::optional<int> primary = CompareKeys(a, b, true);
    if (!primary || *primary != 0) return primary;
    return CompareKeys(a, b, false);
}

bool IsContinuation(const char* text, int length, int at) {
    return at < length && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

int CollationCallback(void*, int lengthA, const void* a, int lengthB, const void* b) {
    const auto* ta = static_cast<const char*>(a);
    const auto* tb = static_cast<const char*>(b);
    // Both keys are made code point by code point, so a prefix the texts share adds the same to both:
    // only what follows it is compared (index entries next to each other share long prefixes).
    int same = 0;
    const int shorter = std::min(lengthA, lengthB);
    while (same < shorter && ta[same] == tb[same]) ++same;
    while (same > 0 && (IsContinuation(ta, lengthA, same) || IsContinuation(tb, lengthB, same))) --same;
    ta += same;
    tb += same;
    lengthA -= same;
    lengthB -= same;
    if (IsAscii(ta, lengthA) && IsAscii(tb, lengthB)) {
        return AsciiCompare(ta, lengthA, tb, lengthB);
    }
    if (const std::optional<int> fast = CompareFast(Utf8Source(ta, lengthA), Utf8Source(tb, lengthB)))
        return *fast;
    return CompareCaseFoldedKeys(QString::fromUtf8(ta, lengthA), QString::fromUtf8(tb, lengthB));
}

// One character of a pattern piece: a literal or "_" (any one character).
template <class Char>
struct PatternChar {
    Char c;
    bool any;
};

// The pattern cut at its runs of "%": pieces[0] must start the text, the last piece end it, the others
// follow in order anywhere between.
template <class Char>
struct LikePattern {
    std::vector<std::vector<PatternChar<Char>>> pieces{1};
};

template <class Char>
LikePattern<Char> SplitPattern(std::basic_string_view<Char> p, std::optional<Char> escape) {
    LikePattern<Char> pattern;
    for (size_t pi = 0; pi < p.size();) {
        const Char pc = p[pi];
        if (escape && pc == *escape && pi + 1 < p.size()) {
            pattern.pieces.back().push_back({p[pi + 1], false});
            pi += 2;
        } else if (pc == Char('%')) {
            while (pi < p.size() && p[pi] == Char('%')) ++pi;
            pattern.pieces.emplace_back();
        } else {
            pattern.pieces.back().push_back({pc, pc == Char('_')});
            ++pi;
        }
    }
    return pattern;
}

template <class Char>
bool PieceMatchesAt(const std::vector<PatternChar<Char>>& piece, std::basic_string_view<Char> t, size_t at) {
    if (at + piece.size() > t.size()) return false;
    for (size_t i = 0; i < piece.size(); ++i) {
        if (!piece[i].any && piece[i].c != t[at + i]) return false;
    }
    return true;
}

// Greedy: each middle piece is taken at its leftmost place, which leaves the most room for the rest.
// Pieces have fixed lengths, so this never needs to go back (no exponential time on "%a%a%a...b").
template <class Char>
bool MatchPattern(const LikePattern<Char>& pattern, std::basic_string_view<Char> t) {
    const auto& pieces = pattern.pieces;
    const auto& first = pieces.front();
    if (pieces.size() == 1) return first.size() == t.size() && PieceMatchesAt(first, t, 0);
    if (!PieceMatchesAt(first, t, 0)) return false;
    size_t ti = first.size();
    for (size_t k = 1; k + 1 < pieces.size(); ++k) {
        const auto& piece = pieces[k];
        if (piece.size() > t.size()) return false;
        const size_t last = t.size() - piece.size();
        while (ti <= last && !PieceMatchesAt(piece, t, ti)) ++ti;
        if (ti > last) return false;
        ti += piece.size();
    }
    const auto& tail = pieces.back();
    if (tail.size() > t.size()) return false;
    const size_t at = t.size() - tail.size();
    return at >= ti && PieceMatchesAt(tail, t, at);
}

std::u16string_view View(const QString& text) {
    return {reinterpret_cast<const char16_t*>(text.utf16()), static_cast<size_t>(text.size())};
}

// ASCII letters folded as Unicode case folding folds them; other bytes stay.
std::string AsciiFolded(const char* text, int length) {
    std::string folded(text, static_cast<size_t>(length));
    for (char& c : folded) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c + ('a' - 'A'));
    }
    return folded;
}

}  // namespace

int CompareCaseFoldedUtf8(const char* a, int lengthA, const char* b, int lengthB) {
    return CollationCallback(nullptr, lengthA, a, lengthB, b);
}

int CompareCaseFolded(const QString& a, const QString& b) {
    if (IsAscii(a) && IsAscii(b)) return AsciiCompare(a, b);
    if (const std::optional<int> fast = CompareFast(Utf16Source(a), Utf16Source(b))) return *fast;
    return CompareCaseFoldedKeys(a, b);
}

int CompareCaseFoldedKeys(const QString& a, const QString& b) {
    const int primary = PrimaryKey(a).compare(PrimaryKey(b));
    if (primary != 0) return primary < 0 ? -1 : 1;
    const int folded = a.toCaseFolded().compare(b.toCaseFolded());
    return folded < 0 ? -1 : (folded > 0 ? 1 : 0);
}

QString FoldForSearch(const QString& text) {
    QString folded = text.toCaseFolded();
    // Simple case folding keeps "ß" (and makes "ẞ" one): the full folding's "ss" is what readers expect.
    folded.replace(QChar(0x00DF), QLatin1String("ss"));
    return folded;
}

bool LikeMatch(const QString& pattern, const QString& text, QChar escape) {
    const QString foldedPattern = FoldForSearch(pattern);
    const QString foldedText = FoldForSearch(text);
    std::optional<char16_t> foldedEscape;
    if (!escape.isNull()) foldedEscape = escape.toCaseFolded().unicode();
    return MatchPattern(SplitPattern(View(foldedPattern), foldedEscape), View(foldedText));
}

bool LikeMatchUtf8(const char* pattern, int patternLength, const char* text, int textLength, QChar escape) {
    return CLikePattern(pattern, patternLength, escape).Matches(text, textLength);
}

char32_t DecodeUtf8(const char*& at, const char* end) {
    const auto lead = static_cast<unsigned char>(*at++);
    if (lead < 0x80) return lead;
    int more = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        more = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        more = 2;
        c = lead & 0x0F;
    } else {
        return kNoCodePoint;
    }
    for (int i = 0; i < more; ++i) {
        if (at == end || (static_cast<unsigned char>(*at) & 0xC0) != 0x80) return kNoCodePoint;
        c = (c << 6) | (static_cast<unsigned char>(*at++) & 0x3F);
    }
    const char32_t smallest = more == 1 ? 0x80 : 0x800;
    return c < smallest ? kNoCodePoint : c;
}

int FoldCodePointUtf16(char32_t c, char16_t* out) {
    if (c == 0x00DF || c == 0x1E9E) {
        out[0] = out[1] = u's';
        return 2;
    }
    if (c >= kTableEnd) return -1;
    const FoldPieces& entry = FoldTable()[c];
    if (!entry.usable) return -1;
    std::copy_n(entry.folded.data(), entry.foldedLength, out);
    return entry.foldedLength;
}

QByteArray FoldForSearchUtf8(const char* text, int length) {
    if (IsAscii(text, length)) {
        const std::string folded = AsciiFolded(text, length);
        return QByteArray(folded.data(), static_cast<qsizetype>(folded.size()));
    }
    return FoldForSearch(QString::fromUtf8(text, length)).toUtf8();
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
    RegisterCaseFoldingFunctions(db);
}

}  // namespace zv
