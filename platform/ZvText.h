#pragma once
#include <QByteArray>
#include <QString>

namespace zv {

// Files of the earlier Windows system are code page 1252; ours are UTF-8.
bool IsValidUtf8(const QByteArray& bytes);
QString DecodeCp1252(QByteArrayView bytes);
// Code page 850, the OEM page of German systems (the text of the program's first version's tables).
QString DecodeCp850(const QByteArray& bytes);
// Characters outside code page 1252 become "?"; lossless (when given) tells whether none did.
QByteArray EncodeCp1252(const QString& text, bool* lossless = nullptr);
// As EncodeCp1252, appended to bytes.
void AppendCp1252(QByteArray& bytes, const QString& text, bool* lossless = nullptr);
// UTF-8 when the bytes are valid UTF-8 (a leading byte-order mark is dropped), else code page 1252.
QString DecodeUtf8OrCp1252(const QByteArray& bytes);
// Reads a whole text file with DecodeUtf8OrCp1252; false when it cannot be read.
bool ReadTextFile(const QString& path, QString* text);

// printf-style formatting that always uses the C locale ("." as decimal point), whatever the process locale.
QString FormatC(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A number with a fixed count of decimals, as "%0.*f" in the C locale.
QString FormatFixed(double value, int decimals);

// atoi/atol/atof semantics in the C locale: leading blanks skipped, the longest valid prefix converted,
// 0 when there is none.
int AtoI(const QString& text);
qint64 AtoI64(const QString& text);
double AtoF(const QString& text);

// Numbers as the user reads and types them: the German decimal comma ("7,99"). Stored values, files and
// exports keep the point (FormatFixed, AtoF).
QString FormatShownFixed(double value, int decimals);
// AtoF of a typed number whose decimal separator is a comma or a point.
double AtoFShown(const QString& text);
// A count as the user reads it, thousands grouped by points ("2.000").
QString FormatShownCount(qint64 value);

}  // namespace zv
