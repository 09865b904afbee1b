#include "PictureListQuery.h"

namespace zv {

QString EffectiveBaseQuery(const QString& baseSql) {
    return baseSql.isEmpty() ? QString::fromLatin1(kAllPicturesQuery) : baseSql;
}

namespace {

QString WithSelectList(const QString& baseSql, const QString& selectList) {
    QString sql = baseSql;
    const qsizetype placeholder = sql.indexOf(QStringLiteral("%s"));
    if (placeholder >= 0) sql.replace(placeholder, 2, selectList);
    return sql;
}

}  // namespace

QString BuildListSql(const QString& baseSql, const QString& selectList, const QString& orderBy) {
    return WithSelectList(baseSql, selectList) + QStringLiteral("ORDER BY ") + orderBy + QStringLiteral(";");
}

QString BuildCountSql(const QString& baseSql, const QString& selectList) {
    return QStringLiteral("SELECT COUNT(*) FROM (") + WithSelectList(baseSql, selectList) +
           QStringLiteral(");");
}

QString BuildHoldsSql(const QString& baseSql) {
    return QStringLiteral("SELECT 1 FROM (") + WithSelectList(baseSql, QStringLiteral("Tbl_Bild.BI_Nr ")) +
           QStringLiteral(") WHERE BI_Nr = ? LIMIT 1;");
}

QString WithTieBreak(const QString& orderBy) {
    if (orderBy.trimmed().isEmpty()) return orderBy;
    return orderBy + (orderBy.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)
                          ? QStringLiteral(", Tbl_Bild.BI_Nr DESC")
                          : QStringLiteral(", Tbl_Bild.BI_Nr"));
}

}  // namespace zv
