#pragma once
#include <QString>

namespace zv {

// Navigation commands of the picture window, by type.
enum class NavigationType {
    ByNumber = 0,
    Next = 1,
    Previous = 2,
    Forward10 = 3,
    Back10 = 4,
    First = 5,
    Last = 6,
};

// The row a move goes to from the focused row start (-1 for none) in a list of count rows; -1 when the
// move goes nowhere. ByNumber is not a row move and gives -1.
int NavigationTargetRow(NavigationType type, int start, int count);

// The outcome of one step of the number spin.
struct CNumberStep {
    int messageId = 0;  // 0 done, 343 not a number ending in digits, 344 would fall below 0
    QString number;     // the new number text (the old one when refused)
};

// Steps the trailing run of digits of a picture number by +1 (up) or -1 (down), keeping the prefix; with
// padding the value keeps the run's length in leading zeros.
CNumberStep StepPictureNumber(const QString& number, int delta, bool pad);

}  // namespace zv
