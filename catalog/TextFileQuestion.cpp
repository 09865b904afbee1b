#include "TextFileQuestion.h"

#include <QStringList>

#include "CServices.h"
#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

namespace {

// The filter text "Name|pattern|Name|pattern||" in Qt's form; "*.*" means every file.
QString QtFilter() {
    const QStringList parts = LoadString(Str::FilterTextFiles).split(QLatin1Char('|'), Qt::SkipEmptyParts);
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString name = parts[i];
        name.replace(QStringLiteral("(*.*)"), QStringLiteral("(*)"));
        filters << name;
    }
    return filters.join(QStringLiteral(";;"));
}

}  // namespace

QString AskTextFileToOpen(QWidget* parent, const QString& current) {
    return CServices::FileDialogs().GetOpenFileName(parent, QString(), current, QtFilter());
}

QString AskTextFileToSave(QWidget* parent, const QString& current) {
    return CServices::FileDialogs().GetSaveFileName(parent, QString(), current, QtFilter());
}

}  // namespace zv
