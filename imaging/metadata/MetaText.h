#pragma once
#include <QByteArray>
#include <QString>

namespace zv {

// The one rule for every metadata text: cut at the first NUL; UTF-8 when the data declares it or the
// bytes are valid UTF-8, else code page 1252.
QString DecodeMetaText(const QByteArray& bytes, bool utf8Declared);

}  // namespace zv
