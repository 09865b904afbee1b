/*
 * Turns text into the two notations of the web data sets, XML element values and "data.txt" lines.
 * Both escapers first scan for characters that need work and leave the slow rebuild to the few
 * texts that have some. WebFieldText handles a single field and must run before the fields are
 * joined, because afterwards a "#" in a text looks like a separator.
 */
#include "WebText.h"

#include <array>

namespace zv {

namespace {

// XML 1.0 allows TAB, LF, CR and everything from U+0020 except the surrogates (unless paired) and
// U+FFFE, U+FFFF.
bool IsXmlCharacter(char32_t c) {
    if (c < 0x20) {
        return c == 0x09 || c == 0x0A || c == 0x0D;
    }
    // XmlTextEscape passes single UTF-16 units and copies surrogate pairs beforehand, so a
    // surrogate that arrives here is a lone one and is refused.
    return (c < 0xD800) || (c >= 0xE000 && c <= 0xFFFD) || (c >= 0x10000 && c <= 0x10FFFF);
}

}  // namespace

// Each code is exactly three characters long, which WebFieldFromUtf8 relies on when it copies
// them. Upper and lower case are distinct codes: "!e!" is é, but "!E!" is è.
const char* WebLetterCode(char16_t letter) {
    struct Code {
        char16_t from;
        const char* to;
    };
    static constexpr std::array<Code, 12> kCodes = {{
        {u'ä', "!a!"},
        {u'ö', "!o!"},
        {u'ü', "!u!"},
        {u'Ä', "!A!"},
        {u'Ö', "!O!"},
        {u'Ü', "!U!"},
        {u'ß', "!s!"},
        {u'©', "!C!"},
        {u'é', "!e!"},
        {u'è', "!E!"},
        {u'à', "!b!"},
        {u'á', "!B!"},
    }};
    for (const Code& code : kCodes) {
        if (letter == code.from) {
            return code.to;
        }
    }
    return nullptr;
}

QString XmlBoolText(int value) {
    return value != 0 ? QStringLiteral("true") : QStringLiteral("false");
}

QString XmlTextEscape(const QString& text) {
    // Most texts need nothing: one scan, no copy.
    bool plain = true;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        // CR counts as not plain because it may belong to a CR LF pair. From 0xD800 on everything
        // takes the slow path, also valid characters such as U+FB01, which are then copied
        // unchanged.
        if ((u < 0x20 && u != 0x09 && u != 0x0A) || u == '&' || u == '<' || u == '>' || u >= 0xD800) {
            plain = false;
            break;
        }
    }
    if (plain) {
        return text;
    }
    QString out;
    out.reserve(text.size() + 8);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        // A valid pair is copied whole, and ++i steps over its second half; tested singly, both
        // halves would be dropped.
        if (c.isHighSurrogate() && i + 1 < n && text.at(i + 1).isLowSurrogate()) {
            out.append(c);
            out.append(text.at(++i));
            continue;
        }
        switch (c.unicode()) {
            case '&':
                out.append(QLatin1String("&amp;"));
                break;
            case '<':
                out.append(QLatin1String("&lt;"));
                break;
            case '>':
                out.append(QLatin1String("&gt;"));
                break;
            case '\r':
                // The writer ends every LF with CR LF: a CR LF pair must reach the file once.
                if (i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) {
                    break;
                }
                out.append(c);
                break;
            default:
                if (IsXmlCharacter(c.unicode())) {
                    out.append(c);
                }
                break;
        }
    }
    return out;
}

void WebLineEscape(QString& line) {
    // Most lines need nothing but their line end.
    bool plain = true;
    for (const QChar c : line) {
        // 0xA9 (©) is the lowest character with a code, and CR is the highest control character
        // handled here. "Tür", CR LF, "zu" becomes "T!u!r<br>zu" and one LF.
        if (c.unicode() <= 0x0D || c.unicode() >= 0xA9) {
            plain = false;
            break;
        }
    }
    if (plain) {
        line.append(QLatin1Char('\n'));
        return;
    }
    QString out;
    out.reserve(line.size() + 16);
    const qsizetype n = line.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = line.at(i);
        if (c.unicode() > 0x0D && c.unicode() < 0xA9) {
            out.append(c);
            continue;
        }
        if (c == QLatin1Char('\r') && i + 1 < n && line.at(i + 1) == QLatin1Char('\n')) {
            out.append(QLatin1String("<br>"));
            ++i;
            continue;
        }
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            continue;
        }
        if (const char* code = WebLetterCode(c.unicode())) {
            out.append(QLatin1String(code));
        } else {
            // Characters without a code, such as ñ or a TAB, stay as they are.
            out.append(c);
        }
    }
    out.append(QLatin1Char('\n'));
    line = std::move(out);
}

QString WebFieldText(const QString& text) {
    if (!text.contains(QLatin1Char('#'))) {
        return text;
    }
    QString out = text;
    out.replace(QLatin1Char('#'), QLatin1String("!=!"));
    return out;
}

}  // namespace zv
