#pragma once
#include <QString>

namespace zv {

// The value forms of the web data sets.

// "true" for a non-zero value, else "false".
QString XmlBoolText(int value);

// The text as an XML element value: "&", "<" and ">" escaped (quotes stay), a CR LF pair becomes one line
// break, and characters that XML 1.0 does not allow are left out.
QString XmlTextEscape(const QString& text);

// Rewrites one record line of "data.txt" in place: the umlauts and a few accented letters become "!x!"
// codes, a CR LF pair becomes "<br>", other CRs and LFs go, and one LF ends the line.
void WebLineEscape(QString& line);

// The "!x!" code of an umlaut or accented letter in "data.txt"; nullptr for any other character.
const char* WebLetterCode(char16_t letter);

// A text field of a "data.txt" record: "#" separates fields, so one inside a text is written "!=!".
QString WebFieldText(const QString& text);

}  // namespace zv
