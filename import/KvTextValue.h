#pragma once
#include <QString>

namespace zv {

// How the export treats line breaks in the fields that may carry a line-break sign.
struct KvLineBreaks {
    bool replaceByBlank = false;  // every CR LF becomes one blank
    QString sign;                 // else, when not empty, every CR LF becomes the sign
};

// A value in qualified form: every qualifier inside it doubled, one before and one after. An empty qualifier
// leaves the value as it is.
QString KvQualify(const QString& value, const QString& qualifier);

// A text value as the export writes it, qualified. signField marks the fields that get the blank or sign
// treatment; without a qualifier every text field gets it and any line break left becomes a blank, so a
// record stays one line. Line breaks that stay inside a qualified value are written as CR LF, as the reader
// returns them.
QString KvTextValue(const QString& value, const QString& qualifier, bool signField,
                    const KvLineBreaks& breaks);

}  // namespace zv
