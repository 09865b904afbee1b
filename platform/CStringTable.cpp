#include "CStringTable.h"

#include <QDir>
#include <QFile>

namespace zv {
namespace {

QString Unescape(QStringView text) {
    qsizetype slash = text.indexOf(QLatin1Char('\\'));
    // Most texts have no escape: copied whole, not character by character.
    if (slash < 0) return text.toString();
    QString result;
    result.reserve(text.size());
    qsizetype from = 0;
    while (slash >= 0 && slash + 1 < text.size()) {
        result += text.mid(from, slash - from);
        const QChar next = text[slash + 1];
        if (next == QLatin1Char('n')) {
            result += QLatin1Char('\n');
        } else if (next == QLatin1Char('r')) {
            result += QLatin1Char('\r');
        } else if (next == QLatin1Char('t')) {
            result += QLatin1Char('\t');
        } else {
            result += next;
        }
        from = slash + 2;
        slash = text.indexOf(QLatin1Char('\\'), from);
    }
    result += text.mid(from);
    return result;
}

// The id before the tab: plain digits are read here, anything else as QString reads numbers.
int ParseId(QStringView digits, bool* ok) {
    if (digits.size() > 9) return digits.toInt(ok);
    int id = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return digits.toInt(ok);
        id = id * 10 + (c.unicode() - u'0');
    }
    *ok = true;
    return id;
}

// The program's own table: the build checked its files (malformed lines, ids with two texts), so reading
// them never ends the program.
const QHash<int, QString>& Table() {
    static const QHash<int, QString> table = [] {
        QHash<int, QString> all;
        all.reserve(2048);
        const QDir dir(QStringLiteral(":/strings"));
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            QFile file(dir.filePath(name));
            if (!file.open(QIODevice::ReadOnly)) continue;
            CStringTable::Parse(QString::fromUtf8(file.readAll()), &all);
        }
        return all;
    }();
    return table;
}

}  // namespace

bool CStringTable::Parse(const QString& content, QHash<int, QString>* table, int* lineNumber) {
    int number = 0;
    const QStringView all(content);
    for (qsizetype start = 0; start <= all.size();) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0) end = all.size();
        QStringView line = all.mid(start, end - start);
        start = end + 1;
        ++number;
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        const int id = tab > 0 ? ParseId(line.left(tab), &ok) : 0;
        if (!ok) {
            if (lineNumber) *lineNumber = number;
            return false;
        }
        // An optional name column ("id<TAB>Name<TAB>text") gives code a constant for the text.
        QStringView text = line.mid(tab + 1);
        const qsizetype nameEnd = text.indexOf(QLatin1Char('\t'));
        if (nameEnd >= 0) text = text.mid(nameEnd + 1);
        table->insert(id, Unescape(text));
    }
    return true;
}

QString CStringTable::Get(int id) {
    return Table().value(id);
}

bool CStringTable::Contains(int id) {
    return Table().contains(id);
}

}  // namespace zv
