#pragma once
#include <QString>

namespace zv {

// The placeholders of header and footer texts.
struct CPrintTokens {
    QString page = QStringLiteral("#N");
    QString date = QStringLiteral("#D");
    QString time = QStringLiteral("#Z");
    QString bitmap = QStringLiteral("#B");
    QString pageValue = QStringLiteral("#T");
};

// The values put in for the tokens.
struct CPrintTokenValues {
    int page = 1;
    int pageValue = 0;
    QString date;
    QString time;
};

// Today's date as printed: "d.m.yyyy" without leading zeros.
QString PrintDateText(int year, int month, int day);
// The time as printed: "h:mm"; midnight (0:00) gives the empty text.
QString PrintTimeText(int hour, int minute);

// Replaces the page, page-value, date and time tokens in one pass from left to right: an inserted value is
// never searched again, and an empty token is ignored.
QString ReplaceTokens(const QString& text, const CPrintTokens& tokens, const CPrintTokenValues& values);

}  // namespace zv
