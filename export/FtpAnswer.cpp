#include "FtpAnswer.h"

#include "ZvText.h"

namespace zv {

namespace {

// "123 text" ends a reply, "123-text" opens or continues a multi-line one.
int ReplyCode(QByteArrayView line, bool* last) {
    if (line.size() < 3) {
        return 0;
    }
    int code = 0;
    for (int i = 0; i < 3; ++i) {
        const char c = line[i];
        if (c < '0' || c > '9') {
            return 0;
        }
        code = code * 10 + (c - '0');
    }
    *last = line.size() == 3 || line[3] == ' ';
    if (!*last && line[3] != '-') {
        return 0;
    }
    return code;
}

QString Printable(QByteArrayView bytes) {
    QString text = DecodeUtf8OrCp1252(bytes.toByteArray());
    QString out;
    out.reserve(qMin<qsizetype>(text.size(), kMaxAnswerText));
    for (const QChar c : text) {
        if (out.size() >= kMaxAnswerText) {
            break;
        }
        if (c.category() != QChar::Other_Control && c.category() != QChar::Other_Format) {
            out.append(c);
        }
    }
    return out.trimmed();
}

// The text between the first quote and the quote that closes it; a doubled quote inside is one quote.
QString QuotedFolder(const QString& text) {
    const qsizetype open = text.indexOf(QLatin1Char('"'));
    if (open < 0) {
        return {};
    }
    QString folder;
    for (qsizetype i = open + 1; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('"')) {
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                folder.append(QLatin1Char('"'));
                ++i;
                continue;
            }
            return folder;
        }
        folder.append(text.at(i));
    }
    return {};
}

}  // namespace

QList<CFtpAnswer> ReadFtpAnswers(QByteArrayView raw) {
    if (raw.size() > kMaxAnswerBytes) {
        raw = raw.last(kMaxAnswerBytes);
    }
    QList<CFtpAnswer> answers;
    CFtpAnswer current;
    bool open = false;
    auto finish = [&] {
        if (current.code == 257) {
            current.folder = QuotedFolder(current.text);
        }
        answers.append(std::move(current));
        if (answers.size() > kMaxAnswers) {
            answers.removeFirst();
        }
        current = CFtpAnswer();
        open = false;
    };
    qsizetype start = 0;
    while (start < raw.size()) {
        qsizetype end = start;
        while (end < raw.size() && raw[end] != '\n') {
            ++end;
        }
        QByteArrayView line = raw.sliced(start, end - start);
        start = end + 1;
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        bool last = false;
        const int code = ReplyCode(line, &last);
        const QString text = Printable(code != 0 ? line.sliced(qMin<qsizetype>(4, line.size())) : line);
        if (!open) {
            current.code = code;
        }
        if (!text.isEmpty() && current.text.size() < kMaxAnswerText) {
            if (!current.text.isEmpty()) {
                current.text.append(QLatin1Char(' '));
            }
            current.text.append(text.left(kMaxAnswerText - current.text.size()));
        }
        // A reply ends with a line that carries its code and a blank; a line without a code is one of
        // its own unless a multi-line reply is open.
        if ((code != 0 && code == current.code && last) || (code == 0 && !open)) {
            finish();
        } else {
            open = true;
        }
    }
    if (open) {
        finish();
    }
    return answers;
}

}  // namespace zv
