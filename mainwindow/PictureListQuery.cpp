#include "PictureListQuery.h"

namespace zv {

QString EffectiveBaseQuery(const QString& baseSql) {
    return baseSql.isEmpty() ? QString::fromLatin1(kAllPicturesQuery) : baseSql;
}

QString BuildListSql(const QString& baseSql, const QString& selectList, const QString& orderBy) {
    QString sql = baseSql;
    const qsizetype placeholder = sql.indexOf(QStringLiteral("%s"));
    if (placeholder >= 0) sql.replace(placeholder, 2, selectList);
    return sql + QStringLiteral("ORDER BY ") + orderBy + QStringLiteral(";");
}

}  // namespace zv
