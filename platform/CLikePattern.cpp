#include "CLikePattern.h"

#include <array>
#include <string_view>

#include "CaseFolding.h"

namespace zv {

namespace {

constexpr unsigned char kFirstNonAscii = 0x80;
// A code point of two UTF-8 bytes or more folds to at most kMaxFoldUnits units: three units a byte at most.
constexpr size_t kUnitsPerByte = 3;
static_assert(kMaxFoldUnits <= 2 * kUnitsPerByte);

char FoldAscii(unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

// Room for n elements: on the stack up to N, on the heap beyond.
template <class T, size_t N>
class StackBuffer {
  public:
    explicit StackBuffer(size_t n) {
        if (n > N) m_heap.resize(n);
    }
    T* Data() { return m_heap.empty() ? m_stack.data() : m_heap.data(); }

  private:
    std::array<T, N> m_stack;
    std::vector<T> m_heap;
};

// The text's units under case folding, taken from the fold table code point by code point; false for a
// text the table cannot answer (invalid UTF-8, code points beyond the table).
bool FoldUtf8(const char* text, int length, char16_t* out, size_t& count) {
    const char* at = text;
    const char* end = text + length;
    count = 0;
    while (at < end) {
        const char32_t c = DecodeUtf8(at, end);
        if (c < kFirstNonAscii) {
            out[count++] = static_cast<char16_t>(FoldAscii(static_cast<unsigned char>(c)));
            continue;
        }
        const int units = FoldCodePointUtf16(c, out + count);  // -1 also for surrogates and kNoCodePoint
        if (units < 0) return false;
        count += static_cast<size_t>(units);
    }
    return true;
}

}  // namespace

CLikePattern::CLikePattern(const char* pattern, int length, QChar escape)
    : m_pattern(QString::fromUtf8(pattern, length)), m_escape(escape) {
    // Folded and cut as LikeMatch does it.
    const QString folded = FoldForSearch(m_pattern);
    const std::u16string_view p(reinterpret_cast<const char16_t*>(folded.utf16()),
                                static_cast<size_t>(folded.size()));
    const bool withEscape = !escape.isNull();
    const char16_t foldedEscape = withEscape ? escape.toCaseFolded().unicode() : 0;
    m_units.reserve(p.size());
    m_any.reserve(p.size());
    m_pieces.emplace_back();
    const auto add = [this](char16_t unit, bool any) {
        m_units.push_back(unit);
        m_any.push_back(any);
        Piece& piece = m_pieces.back();
        ++piece.length;
        piece.withAny = piece.withAny || any;
        if (!any && unit >= kFirstNonAscii) m_asciiLiterals = false;
    };
    for (size_t pi = 0; pi < p.size();) {
        const char16_t pc = p[pi];
        if (withEscape && pc == foldedEscape && pi + 1 < p.size()) {
            add(p[pi + 1], false);
            pi += 2;
        } else if (pc == u'%') {
            while (pi < p.size() && p[pi] == u'%') ++pi;
            m_pieces.push_back({m_units.size(), 0, false});
        } else {
            add(pc, pc == u'_');
            ++pi;
        }
    }
    if (m_asciiLiterals) {
        m_asciiUnits.reserve(m_units.size());
        for (size_t i = 0; i < m_units.size(); ++i)
            m_asciiUnits.push_back(m_any[i] ? '_' : static_cast<char>(m_units[i]));
    }
}

template <class Char>
bool CLikePattern::PieceAt(const Char* units, const Piece& piece, std::basic_string_view<Char> text,
                           size_t at) const {
    if (at + piece.length > text.size()) return false;
    const Char* expected = units + piece.begin;
    const Char* actual = text.data() + at;
    if (!piece.withAny) return std::char_traits<Char>::compare(expected, actual, piece.length) == 0;
    for (size_t i = 0; i < piece.length; ++i) {
        if (!m_any[piece.begin + i] && expected[i] != actual[i]) return false;
    }
    return true;
}

// Greedy: each middle piece is taken at its leftmost place, which leaves the most room for the rest.
// Pieces have fixed lengths, so this never needs to go back.
template <class Char>
bool CLikePattern::MatchFolded(const Char* units, std::basic_string_view<Char> text) const {
    const Piece& first = m_pieces.front();
    if (m_pieces.size() == 1) return first.length == text.size() && PieceAt(units, first, text, 0);
    if (!PieceAt(units, first, text, 0)) return false;
    size_t from = first.length;
    for (size_t k = 1; k + 1 < m_pieces.size(); ++k) {
        const Piece& piece = m_pieces[k];
        if (piece.length > text.size()) return false;
        size_t at = std::basic_string_view<Char>::npos;
        if (!piece.withAny) {
            at = text.find(std::basic_string_view<Char>(units + piece.begin, piece.length), from);
        } else {
            for (size_t candidate = from; candidate + piece.length <= text.size(); ++candidate) {
                if (PieceAt(units, piece, text, candidate)) {
                    at = candidate;
                    break;
                }
            }
        }
        if (at == std::basic_string_view<Char>::npos) return false;
        from = at + piece.length;
    }
    const Piece& tail = m_pieces.back();
    if (tail.length > text.size()) return false;
    const size_t at = text.size() - tail.length;
    return at >= from && PieceAt(units, tail, text, at);
}

bool CLikePattern::Matches(const char* text, int length) const {
    constexpr size_t kStackUnits = 512;
    const auto size = static_cast<size_t>(length);
    {
        StackBuffer<char, kStackUnits> folded(size);
        char* out = folded.Data();
        size_t i = 0;
        for (; i < size && static_cast<unsigned char>(text[i]) < kFirstNonAscii; ++i)
            out[i] = FoldAscii(static_cast<unsigned char>(text[i]));
        // A text of ASCII folds to ASCII alone: a literal beyond ASCII never meets its match there.
        if (i == size)
            return m_asciiLiterals && MatchFolded(m_asciiUnits.data(), std::string_view(out, size));
    }
    StackBuffer<char16_t, kStackUnits> folded(size * kUnitsPerByte);
    size_t count = 0;
    if (!FoldUtf8(text, length, folded.Data(), count))
        return LikeMatch(m_pattern, QString::fromUtf8(text, length), m_escape);
    return MatchFolded(m_units.data(), std::u16string_view(folded.Data(), count));
}

}  // namespace zv
