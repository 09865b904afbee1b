#pragma once
#include <QChar>
#include <QString>

namespace zv::test {

// LIKE by plain backtracking, case-sensitive: right by definition but exponential on patterns such as
// "%a%a%a%a%b", so only for short patterns and texts.
bool BacktrackingLikeMatch(const QString& pattern, const QString& text, QChar escape = QChar());

}  // namespace zv::test
