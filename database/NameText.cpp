/*
 * Narrows two positions inward from the ends, so blank text gives an empty result and other
 * Unicode spaces such as U+00A0 stay.
 */
#include "NameText.h"

namespace zv {

namespace {

bool IsWhiteSpace(QChar c) {
    const char16_t u = c.unicode();
    return u == u' ' || (u >= u'\t' && u <= u'\r');
}

}  // namespace

QString TrimWhiteSpace(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && IsWhiteSpace(text[end - 1])) --end;
    qsizetype start = 0;
    while (start < end && IsWhiteSpace(text[start])) ++start;
    return text.mid(start, end - start);
}

}  // namespace zv
