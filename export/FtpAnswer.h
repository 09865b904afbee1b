#pragma once
#include <QByteArrayView>
#include <QList>
#include <QString>

namespace zv {

// One reply of an FTP server: its three-digit code (0 for a line without one) and its text, as our code
// may show or log it.
struct CFtpAnswer {
    int code = 0;
    QString text;    // the lines of the reply without their codes, joined by blanks; no control characters
    QString folder;  // for a "257" reply: the quoted folder ("" inside it stands for one quote)
};

// The replies in what a server answered (the raw lines as the FTP library hands them over), in order.
// Reads at most the last kMaxAnswerBytes and keeps at most kMaxAnswers replies of at most
// kMaxAnswerText characters each; bytes that are not UTF-8 are read as code page 1252.
inline constexpr qsizetype kMaxAnswerBytes = qsizetype{64} * 1024;
inline constexpr int kMaxAnswers = 64;
inline constexpr int kMaxAnswerText = 1024;
QList<CFtpAnswer> ReadFtpAnswers(QByteArrayView raw);

}  // namespace zv
