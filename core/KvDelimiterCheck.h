#pragma once

namespace zv {

class CKvImportOption;

// Why the delimiters of a text import or export cannot be taken: the message (string id, 0 when they
// pass) and the own-delimiter edit that should take the focus.
struct CKvDelimiterRefusal {
    enum class Focus { None, FieldOwn, KeyOwn };
    int message = 0;
    Focus focus = Focus::None;
    bool Passes() const { return message == 0; }
};

// Checks the delimiter choices of choices in order: an empty own field delimiter, an empty own keyword
// delimiter, then field, keyword and qualifier texts that must differ (compared as texts, so an own ";"
// clashes with "Semikolon"; no qualifier clashes with nothing).
CKvDelimiterRefusal CheckKvDelimiters(const CKvImportOption& choices);

}  // namespace zv
