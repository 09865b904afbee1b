/*
 * Checks a set of delimiter choices and returns the first refusal found, or a default one that
 * passes. Missing own texts are tested before the comparisons, because only they name an edit for
 * the focus.
 */
#include "KvDelimiterCheck.h"

#include "CKvImportOption.h"
#include "StringIds.h"

namespace zv {

CKvDelimiterRefusal CheckKvDelimiters(const CKvImportOption& choices) {
    using Focus = CKvDelimiterRefusal::Focus;
    if (choices.GetDelimField() == CKvImportOption::kDelimOwn && choices.GetDelimFieldTxt().isEmpty())
        return {Str::MsgDelimiterMissing, Focus::FieldOwn};
    if (choices.GetDelimKey() == CKvImportOption::kDelimOwn && choices.GetDelimKeyTxt().isEmpty())
        return {Str::MsgDelimiterMissing, Focus::KeyOwn};
    const QString field = choices.GetFieldDelimiter();
    const QString key = choices.GetKeyDelimiter();
    const QString qualifier = choices.GetTextQualifier();
    if (key == field) return {Str::MsgFieldKeyDelimiterSame, Focus::None};
    // An empty qualifier means none is used, so it is left out of both comparisons.
    if (!qualifier.isEmpty() && qualifier == field) return {Str::MsgFieldQualifierSame, Focus::None};
    if (!qualifier.isEmpty() && qualifier == key) return {Str::MsgKeyQualifierSame, Focus::None};
    return {};
}

}  // namespace zv
