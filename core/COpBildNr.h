#pragma once
#include <QString>

namespace zv {

// Picture-number texts: built from a prefix and a counter, padded with leading zeros, and advanced to the
// next number. Constructed on the stack; holds no data.
class COpBildNr {
  public:
    // Prefix followed by number, the number padded with "0" to length when padding is set.
    QString Format(const QString& prefix, int number, bool padding, int length) const;
    // Left-pads text with "0" to length when padding is set; never cuts.
    void PadWithZeros(QString& text, bool padding, int length) const;
    // Replaces text by the number after it: the trailing digits are counted up (carrying as far as
    // needed); with a prefix the digits keep at least their old width, without one padding and length
    // decide. A text without trailing digits is left unchanged.
    void NextNumber(QString& text, bool padding, int length) const;
};

}  // namespace zv
