/*
 * Reads the text form of a dialog template into plain data. Load fetches the text from the
 * program's resources and hands it to Parse, which splits it into lines, has each one tokenized
 * and fills in the header, font, style or one control. Errors within a line collect in a single
 * flag, and a bad line ends the whole parse with an exception, so a caller never receives a
 * half-read template.
 */
#include "CDialogTemplate.h"

#include <QFile>
#include <stdexcept>

namespace zv {
namespace {

QStringList Tokenize(const QString& line, bool* ok) {
    QStringList tokens;
    *ok = true;
    qsizetype i = 0;
    while (i < line.size()) {
        if (line[i].isSpace()) {
            ++i;
            continue;
        }
        if (line[i] == QLatin1Char('"')) {
            QString token;
            ++i;
            bool closed = false;
            while (i < line.size()) {
                // A backslash and "n" is a line break; any other escaped character stands for itself.
                if (line[i] == QLatin1Char('\\') && i + 1 < line.size()) {
                    // The pair is consumed together, so an escaped quote does not end the text,
                    // and a doubled backslash followed by "n" gives a backslash and an n, not a
                    // line break.
                    token += line[i + 1] == QLatin1Char('n') ? QChar(u'\n') : line[i + 1];
                    i += 2;
                } else if (line[i] == QLatin1Char('"')) {
                    closed = true;
                    ++i;
                    break;
                } else {
                    token += line[i++];
                }
            }
            if (!closed) *ok = false;
            // An empty pair of quotes still yields a token; the fields after an empty caption or
            // text keep their positions because of it.
            tokens << token;
        } else {
            const qsizetype start = i;
            while (i < line.size() && !line[i].isSpace()) ++i;
            tokens << line.mid(start, i - start);
        }
    }
    return tokens;
}

int ToInt(const QString& text, bool* ok) {
    bool good = false;
    const int value = text.toInt(&good);
    // The flag is only ever cleared, so several fields can share it and a later good number does
    // not hide an earlier bad one.
    if (!good) *ok = false;
    return value;
}

// "MOVE:x,y" or "GROW:x,y" with both shares in 0..100.
bool ReadShares(const QString& token, int* x, int* y) {
    // "MOVE:100,50" leaves "100,50" and gives x = 100, y = 50. "MOVE:100" has one part and is
    // refused. The outputs may already be written when the result is false.
    const QStringList parts = token.section(QLatin1Char(':'), 1).split(QLatin1Char(','));
    if (parts.size() != 2) return false;
    bool ok = true;
    *x = ToInt(parts[0], &ok);
    *y = ToInt(parts[1], &ok);
    return ok && *x >= 0 && *x <= 100 && *y >= 0 && *y <= 100;
}

[[noreturn]] void Malformed(const QString& name, int lineNumber, const QString& line) {
    throw std::runtime_error(
        QStringLiteral("Dialog template %1, line %2: %3").arg(name).arg(lineNumber).arg(line).toStdString());
}

}  // namespace

// The first control with the id wins, as in CControlMap. The pointer goes into the controls vector
// and is invalid once that is changed.
const CControlTemplate* CDialogTemplate::Find(int controlId) const {
    for (const CControlTemplate& control : controls) {
        if (control.id == controlId) return &control;
    }
    return nullptr;
}

CDialogTemplate CDialogTemplate::Parse(const QString& text, const QString& name) {
    CDialogTemplate result;
    result.name = name;
    bool haveHeader = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int n = 0; n < lines.size(); ++n) {
        // Trimming also removes the carriage return of files with Windows line ends.
        const QString line = lines[n].trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        bool ok = true;
        const QStringList t = Tokenize(line, &ok);
        if (!ok || t.isEmpty()) Malformed(name, n + 1, line);
        const QString& keyword = t[0];
        if (keyword == QLatin1String("DIALOG")) {
            if (t.size() != 5) Malformed(name, n + 1, line);
            result.id = ToInt(t[1], &ok);
            result.caption = t[2];
            result.cx = ToInt(t[3], &ok);
            result.cy = ToInt(t[4], &ok);
            haveHeader = true;
        } else if (keyword == QLatin1String("FONT")) {
            if (t.size() != 3) Malformed(name, n + 1, line);
            result.fontPoints = ToInt(t[1], &ok);
            result.fontFace = t[2];
        } else if (keyword == QLatin1String("STYLE")) {
            result.style = t.mid(1);
        } else {
            // Any other keyword is taken as a control kind and is not checked against a list; the
            // builder makes an empty frame for a kind it does not know. Seven tokens are the kind,
            // id, text and four numbers.
            if (t.size() < 7) Malformed(name, n + 1, line);
            CControlTemplate control;
            control.kind = keyword;
            // Only the number before the colon is kept: "1001:Name" gives 1001.
            control.id = ToInt(t[1].section(QLatin1Char(':'), 0, 0), &ok);  // "id:Name"
            control.text = t[2];
            control.x = ToInt(t[3], &ok);
            control.y = ToInt(t[4], &ok);
            control.cx = ToInt(t[5], &ok);
            control.cy = ToInt(t[6], &ok);
            for (const QString& flag : t.mid(7)) {
                if (flag.startsWith(QLatin1String("MOVE:"))) {
                    if (!ReadShares(flag, &control.follow.moveX, &control.follow.moveY)) ok = false;
                } else if (flag.startsWith(QLatin1String("GROW:"))) {
                    if (!ReadShares(flag, &control.follow.growX, &control.follow.growY)) ok = false;
                } else {
                    control.flags << flag;
                }
            }
            result.controls.push_back(control);
        }
        // Catches bad numbers and shares from all branches above. Line numbers count from 1 and
        // include blank and comment lines.
        if (!ok) Malformed(name, n + 1, line);
    }
    if (!haveHeader) Malformed(name, 0, QStringLiteral("no DIALOG line"));
    return result;
}

CDialogTemplate CDialogTemplate::Load(const QString& name) {
    QFile file(QStringLiteral(":/dialogs/%1.dlg").arg(name));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error(QStringLiteral("Dialog template %1 not found").arg(name).toStdString());
    }
    return Parse(QString::fromUtf8(file.readAll()), name);
}

}  // namespace zv
