/*
 * Escapes UTF-8 bytes directly into a caller's buffer, without building a QString.
 * XmlValueFromUtf8 and WebFieldFromUtf8 give nullptr as soon as they meet a text they don't
 * handle, which tells the caller to take the general route rather than that the text is lost. For
 * "data.txt" that route is WebFieldGeneral, which goes through WebText and the code page 1252
 * encoder.
 */
#include "WebValueBytes.h"

#include <QString>
#include <algorithm>

#include "WebText.h"
#include "ZvText.h"

namespace zv {

namespace {

// The length of the UTF-8 sequence at text (n bytes left, the first from 0x80 on) when it is well formed
// and a character XML 1.0 allows; 0 otherwise.
int XmlUtf8Sequence(const unsigned char* text, qsizetype n) {
    const unsigned char b = text[0];
    // The bound is tested before the byte is read, so a sequence cut off at the end counts as
    // malformed.
    auto follows = [&](int i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return i < n && text[i] >= low && text[i] <= high;
    };
    // C0 and C1 are left out, since they could only start overlong forms of ASCII.
    if (b >= 0xC2 && b <= 0xDF) {
        return follows(1) ? 2 : 0;
    }
    if (b >= 0xE0 && b <= 0xEF) {
        // No overlong form, no surrogate, not U+FFFE or U+FFFF.
        const bool second = b == 0xE0 ? follows(1, 0xA0) : b == 0xED ? follows(1, 0x80, 0x9F) : follows(1);
        if (!second || !follows(2) || (b == 0xEF && text[1] == 0xBF && text[2] >= 0xBE)) {
            return 0;
        }
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        // F0 90 starts at U+10000 and F4 8F ends at U+10FFFF; other second bytes would be overlong
        // or beyond Unicode.
        const bool second = b == 0xF0 ? follows(1, 0x90) : b == 0xF4 ? follows(1, 0x80, 0x8F) : follows(1);
        return second && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

}  // namespace

char* XmlValueFromUtf8(char* out, QByteArrayView utf8) {
    const qsizetype n = utf8.size();
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    for (qsizetype i = 0; i < n; ++i) {
        const unsigned char b = in[i];
        if (b >= 0x80) {
            const int length = XmlUtf8Sequence(in + i, n - i);
            if (length == 0) {
                return nullptr;
            }
            out = std::copy_n(utf8.data() + i, length, out);
            // The loop's own ++i takes the last byte of the sequence.
            i += length - 1;
        } else if (b == '&') {
            out = std::copy_n("&amp;", 5, out);
        } else if (b == '<') {
            out = std::copy_n("&lt;", 4, out);
        } else if (b == '>') {
            out = std::copy_n("&gt;", 4, out);
        } else if (b == '\n' || (b == '\r' && i + 1 < n && in[i + 1] == '\n')) {
            *out++ = '\r';
            *out++ = '\n';
            // Skips the LF of a pair, so that "a", LF, "b" and "a", CR LF, "b" give the same
            // bytes.
            i += b == '\r' ? 1 : 0;
        } else if (b < 0x20 && b != '\t') {
            // A lone CR ends up here too, as the branch above takes it only before an LF.
            return nullptr;
        } else {
            *out++ = static_cast<char>(b);
        }
    }
    return out;
}

char* WebFieldFromUtf8(char* out, QByteArrayView utf8) {
    const qsizetype n = utf8.size();
    for (qsizetype i = 0; i < n; ++i) {
        const auto b = static_cast<unsigned char>(utf8[i]);
        if (b == '#') {
            out = std::copy_n("!=!", 3, out);
        } else if (b == '\r' && i + 1 < n && utf8[i + 1] == '\n') {
            out = std::copy_n("<br>", 4, out);
            ++i;
        } else if (b == '\r' || b == '\n') {
            // left out
        } else if (b < 0x80) {
            *out++ = static_cast<char>(b);
        } else {
            // Two bytes from C2 or C3 on: U+0080 to U+00FF; from U+00A0 on, code page 1252 holds them.
            const auto next = i + 1 < n ? static_cast<unsigned char>(utf8[i + 1]) : 0;
            // For ä, C3 A4, this is (3 << 6) | 0x24 = 0xE4. At the end of the text next is 0,
            // which fails the continuation test below.
            const auto letter = static_cast<char16_t>(((b & 0x1F) << 6) | (next & 0x3F));
            if ((b != 0xC2 && b != 0xC3) || (next & 0xC0) != 0x80 || letter < 0xA0) {
                return nullptr;
            }
            ++i;
            if (const char* code = WebLetterCode(letter)) {
                out = std::copy_n(code, 3, out);
            } else {
                *out++ = static_cast<char>(letter);
            }
        }
    }
    return out;
}

QByteArray WebFieldGeneral(QByteArrayView utf8, int* unencodable) {
    // Invalid UTF-8 becomes U+FFFD here, which code page 1252 cannot hold.
    QString text = WebFieldText(QString::fromUtf8(utf8));
    WebLineEscape(text);
    text.chop(1);  // the line end, written with the record's end
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // In these ranges code page 1252 equals Unicode. Others need the encoder: the euro sign
        // U+20AC, for example, is byte 0x80.
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            bytes += static_cast<char>(u);
            continue;
        }
        bool lossless = true;
        const QByteArray mapped = EncodeCp1252(QString(c), &lossless);
        // Adds to the caller's count without resetting it, so one counter can serve many fields.
        if (!lossless && unencodable != nullptr) ++*unencodable;
        bytes += mapped.isEmpty() ? '?' : mapped[0];
        // The high half has already produced the one byte for the pair; the low half must not add
        // a second.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            ++i;
        }
    }
    return bytes;
}

}  // namespace zv
