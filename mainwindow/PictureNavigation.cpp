/*
 * Plain calculations on their arguments, without access to the window or the list; a refused move
 * or step is reported in the result, and acting on it is left to the caller.
 */
#include "PictureNavigation.h"

#include <algorithm>

namespace zv {

int NavigationTargetRow(NavigationType type, int start, int count) {
    switch (type) {
        case NavigationType::Next:
            return start + 1 < count ? start + 1 : -1;
        case NavigationType::Previous:
            return start - 1 >= 0 ? start - 1 : -1;
        case NavigationType::Forward10:
            // A jump stops at the end of the list: from row 95 of 100, min(105, 99) gives 99.
            // Without a focused row (-1) it lands on row 9, or on the last row of a shorter list.
            return count > 0 ? std::min(start + 10, count - 1) : -1;
        case NavigationType::Back10:
            return count > 0 ? std::max(start - 10, 0) : -1;
        case NavigationType::First:
            return count >= 1 ? 0 : -1;
        case NavigationType::Last:
            return count >= 1 ? count - 1 : -1;
        case NavigationType::ByNumber:
            break;
    }
    return -1;
}

CNumberStep StepPictureNumber(const QString& number, int delta, bool pad) {
    qsizetype digitsStart = number.size();
    while (digitsStart > 0 && number[digitsStart - 1].isDigit() && number[digitsStart - 1].unicode() < 128) {
        --digitsStart;
    }
    const QString digits = number.mid(digitsStart);
    if (number.isEmpty() || digits.isEmpty()) return {343, number};
    bool ok = false;
    // A run of digits too long for an int fails here and is refused with 343, like a text without
    // digits.
    int value = digits.toInt(&ok);
    if (!ok) return {343, number};
    if (delta > 0) {
        ++value;
    } else if (delta < 0) {
        if (value < 1) return {344, number};
        --value;
    }
    QString text = QString::number(value);
    // "A010" stepped down gives 9, padded back to "A009"; without padding it becomes "A9". A
    // longer result is not cut: "A99" stepped up gives "A100".
    if (pad && text.size() < digits.size())
        text = QString(digits.size() - text.size(), QLatin1Char('0')) + text;
    return {0, number.left(digitsStart) + text};
}

}  // namespace zv
