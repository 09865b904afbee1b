#include "SafeFileName.h"

#include <QStringView>
#include <QTextBoundaryFinder>
#include <algorithm>

namespace zv {
namespace {

// An extension kept when the name is cut: at most this many characters after the last dot.
constexpr int kMaxExtensionLength = 15;
const QChar kReplacement = QLatin1Char('_');

bool IsForbidden(char32_t c) {
    if (c < 0x20 || (c >= 0x7f && c <= 0x9f)) return true;  // control characters
    switch (c) {
        case '/':
        case '\\':
        case '<':
        case '>':
        case ':':
        case '"':
        case '|':
        case '?':
        case '*':
            return true;
        default:
            return false;
    }
}

// Every forbidden character, and every half of a broken surrogate pair, becomes one "_".
QString ReplaceForbidden(const QString& text) {
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            result += c;
            result += text.at(++i);
        } else if (c.isSurrogate() || IsForbidden(c.unicode())) {
            result += kReplacement;
        } else {
            result += c;
        }
    }
    return result;
}

// The extension with its dot, when the text has a short one without blanks after a non-empty stem.
qsizetype ExtensionStart(const QString& name) {
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot <= 0 || dot == name.size() - 1 || name.size() - dot - 1 > kMaxExtensionLength) return -1;
    if (name.indexOf(QLatin1Char(' '), dot) >= 0) return -1;
    return dot;
}

// The longest start of text that fits in maxBytes UTF-8 bytes and ends between two characters.
QString CutToBytes(const QString& text, int maxBytes) {
    if (text.toUtf8().size() <= maxBytes) return text;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    qsizetype bytes = 0;
    for (qsizetype next = finder.toNextBoundary(); next > 0; next = finder.toNextBoundary()) {
        bytes += QStringView(text).mid(end, next - end).toUtf8().size();
        if (bytes > maxBytes) break;
        end = next;
    }
    return text.left(end);
}

bool IsDeviceName(QStringView stem) {
    while (stem.endsWith(QLatin1Char(' '))) stem.chop(1);
    static const char* const kNames[] = {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"};
    for (const char* name : kNames) {
        if (stem.compare(QLatin1String(name), Qt::CaseInsensitive) == 0) return true;
    }
    if (stem.size() != 4) return false;
    const QStringView prefix = stem.left(3);
    if (prefix.compare(QLatin1String("COM"), Qt::CaseInsensitive) != 0 &&
        prefix.compare(QLatin1String("LPT"), Qt::CaseInsensitive) != 0)
        return false;
    // Windows reserves the digits and the superscripts one to three.
    const char16_t digit = stem.at(3).unicode();
    return (digit >= u'0' && digit <= u'9') || digit == u'\u00b9' || digit == u'\u00b2' || digit == u'\u00b3';
}

}  // namespace

QString SafeFileName(const QString& text, int maxBytes) {
    maxBytes = std::max(maxBytes, 1);
    QString name = ReplaceForbidden(text);
    name.replace(QStringLiteral(".."), QString(kReplacement));

    // Cut the stem so that the extension stays, unless the extension alone is too long.
    QString stem = name;
    QString extension;
    const qsizetype dot = ExtensionStart(name);
    if (dot > 0 && name.mid(dot).toUtf8().size() < maxBytes) {
        stem = name.left(dot);
        extension = name.mid(dot);
    }
    stem = CutToBytes(stem, maxBytes - static_cast<int>(extension.toUtf8().size()));
    // A stem that ends in a dot would meet the extension's dot; without one, Windows drops trailing
    // dots and blanks.
    for (qsizetype i = stem.size() - 1; i >= 0; --i) {
        const QChar c = stem.at(i);
        if (c != QLatin1Char('.') && (c != QLatin1Char(' ') || !extension.isEmpty())) break;
        stem[i] = kReplacement;
    }
    name = stem + extension;
    if (name.isEmpty()) return QString(kReplacement);

    const qsizetype firstDot = name.indexOf(QLatin1Char('.'));
    if (IsDeviceName(QStringView(name).left(firstDot < 0 ? name.size() : firstDot))) {
        if (name.toUtf8().size() < maxBytes)
            name.prepend(kReplacement);
        else
            name[0] = kReplacement;
    }
    return name;
}

}  // namespace zv
