/*
 * Decodes metadata bytes after cutting them at the first NUL, so that padding or leftovers behind
 * it never reach the text.
 */
#include "MetaText.h"

#include "ZvText.h"

namespace zv {

QString DecodeMetaText(const QByteArray& bytes, bool utf8Declared) {
    const qsizetype end = bytes.indexOf('\0');
    const QByteArray text = end < 0 ? bytes : bytes.left(end);
    return utf8Declared ? QString::fromUtf8(text) : DecodeUtf8OrCp1252(text);
}

}  // namespace zv
