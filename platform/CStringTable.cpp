#include "CStringTable.h"

#include <QDir>
#include <QFile>

namespace zv {
namespace {

QString Unescape(QStringView text) {
    // Most texts have no escape: copied whole, not character by character.
    if (!text.contains(QLatin1Char('\\'))) return text.toString();
    QString result;
    result.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            const QChar next = text[++i];
            if (next == QLatin1Char('n')) {
                result += QLatin1Char('\n');
            } else if (next == QLatin1Char('r')) {
                result += QLatin1Char('\r');
            } else if (next == QLatin1Char('t')) {
                result += QLatin1Char('\t');
            } else {
                result += next;
            }
        } else {
            result += c;
        }
    }
    return result;
}

// The program's own table: the build checked its files (malformed lines, ids with two texts), so reading
// them never ends the program.
const QHash<int, QString>& Table() {
    static const QHash<int, QString> table = [] {
        QHash<int, QString> all;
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
    for (QStringView line : QStringView(content).split(QLatin1Char('\n'))) {
        ++number;
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
        if (line.isEmpty() || line.startsWith(QLatin1Char('#'))) continue;
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        bool ok = false;
        const int id = tab > 0 ? line.left(tab).toInt(&ok) : 0;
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
