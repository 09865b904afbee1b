#pragma once
#include <QString>

namespace zv {

class COpString {
  public:
    // Removes CR and LF characters from the end of text, one at a time.
    static void RemoveTrailingCrLf(QString& text);
};

// A decimal text: digits with at most one decimal separator ("," or ".") and an optional leading "-";
// the empty text counts.
bool IsNumericText(const QString& text);
// Trims spaces at both ends (other white space is kept) and tells whether the rest is an integer text:
// digits, with a leading "-" when more follows. The empty text counts.
bool TrimBlanks(QString& text);

}  // namespace zv
