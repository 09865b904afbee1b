#include "COpBildNr.h"

namespace zv {

QString COpBildNr::Format(const QString& prefix, int number, bool padding, int length) const {
    QString digits = QString::number(number);
    PadWithZeros(digits, padding, length);
    return prefix + digits;
}

void COpBildNr::PadWithZeros(QString& text, bool padding, int length) const {
    if (!padding) return;
    if (text.size() < length) text.prepend(QString(length - text.size(), u'0'));
}

void COpBildNr::NextNumber(QString& text, bool padding, int length) const {
    qsizetype start = text.size();
    while (start > 0 && text[start - 1] >= u'0' && text[start - 1] <= u'9') --start;
    const QString prefix = text.left(start);
    QString digits = text.mid(start);
    if (digits.isEmpty()) return;

    // Count up as text, so that digit runs of any length advance without overflow.
    const qsizetype oldWidth = digits.size();
    qsizetype i = digits.size() - 1;
    while (i >= 0 && digits[i] == u'9') {
        digits[i] = u'0';
        --i;
    }
    if (i < 0)
        digits.prepend(u'1');
    else
        digits[i] = QChar(digits[i].unicode() + 1);

    // The new number without its leading zeros, then padded by the rule of the text's kind.
    qsizetype firstNonZero = 0;
    while (firstNonZero < digits.size() - 1 && digits[firstNonZero] == u'0') ++firstNonZero;
    digits = digits.mid(firstNonZero);
    if (!prefix.isEmpty())
        PadWithZeros(digits, true, static_cast<int>(oldWidth));
    else
        PadWithZeros(digits, padding, length);
    text = prefix + digits;
}

}  // namespace zv
