#pragma once
#include <QString>

namespace zv {

// Upper-cases a text letter by letter: each character becomes its own upper-case form when that is one
// character ("ä" → "Ä", "ÿ" → "Ÿ"); characters whose upper case is longer ("ß") stay as they are. The
// viewer's names and its quick search compare in this form.
QString UpperCaseLetters(const QString& text);

}  // namespace zv
