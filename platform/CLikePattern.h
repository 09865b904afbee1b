#pragma once
#include <QChar>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

namespace zv {

// An SQL LIKE pattern made ready once for many texts, answering exactly as LikeMatch does (case folded
// for all letters, "%", "_", optional escape character). The pattern is folded and cut at its runs of
// "%" when it is made; a text of ASCII alone is matched on its folded bytes, another is folded code point
// by code point into a buffer on the stack. Only texts the fold table cannot answer (invalid UTF-8, code
// points beyond it) and texts longer than the buffer take the heap.
class CLikePattern {
  public:
    CLikePattern(const char* pattern, int length, QChar escape = QChar());

    bool Matches(const char* text, int length) const;

  private:
    // A run of the pattern between "%": its units start at begin; withAny when one of them is "_".
    struct Piece {
        size_t begin = 0;
        size_t length = 0;
        bool withAny = false;
    };

    template <class Char>
    bool PieceAt(const Char* units, const Piece& piece, std::basic_string_view<Char> text, size_t at) const;
    template <class Char>
    bool MatchFolded(const Char* units, std::basic_string_view<Char> text) const;

    QString m_pattern;
    QChar m_escape;
    std::vector<Piece> m_pieces;
    std::u16string m_units;
    std::vector<bool> m_any;  // per unit: "_", any one unit
    // The units as bytes when every literal is ASCII; otherwise no text of ASCII alone can match.
    std::string m_asciiUnits;
    bool m_asciiLiterals = true;
};

}  // namespace zv
