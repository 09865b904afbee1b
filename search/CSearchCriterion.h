#pragma once
#include <QString>

namespace zv {

// Relations of a criterion to the next one.
inline constexpr int kRelationNone = 0;
inline constexpr int kRelationOr = 1;
inline constexpr int kRelationAnd = 2;

// One criterion of the professional search: field type (0 to 56, -1 none), operation (0 "=" to 5 "<>",
// 6 "Volltext"), number (object, keyword or medium number, list index, yes/no, price class; -1 none),
// the typed text and the relation to the next criterion.
struct CSearchCriterion {
    int type = -1;
    int operation = 0;
    int number = -1;
    QString text;
    int relation = kRelationNone;

    bool operator==(const CSearchCriterion&) const = default;
};

}  // namespace zv
