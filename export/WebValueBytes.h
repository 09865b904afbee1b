#pragma once
#include <QByteArray>
#include <QByteArrayView>

namespace zv {

// The web data sets' text values, escaped straight from a text's UTF-8 bytes (as SQLite gives them) into
// a buffer: nearly every text takes these paths; the rest goes through the forms of WebText
// (XmlTextEscape for XML, WebFieldGeneral here for "data.txt").

// The value of an XML element: "&", "<" and ">" as entities, a CR LF pair or an LF as one CR LF. Needs room
// for five bytes per byte of utf8; gives the end, or nullptr (with the buffer's contents undefined) for a
// text with invalid UTF-8, control characters other than TAB, a lone CR, U+FFFE or U+FFFF.
char* XmlValueFromUtf8(char* out, QByteArrayView utf8);

// A text field of "data.txt" in code page 1252: "#" as "!=!", a CR LF pair as "<br>", other CRs and LFs
// left out, umlauts and a few accented letters as their "!x!" codes. Needs room for three bytes per byte
// of utf8; gives the end, or nullptr for a text holding anything but ASCII and U+00A0 to U+00FF.
char* WebFieldFromUtf8(char* out, QByteArrayView utf8);

// The same field for any text: a character code page 1252 cannot hold is one "?" (also beyond the BMP),
// counted in unencodable.
QByteArray WebFieldGeneral(QByteArrayView utf8, int* unencodable);

}  // namespace zv
