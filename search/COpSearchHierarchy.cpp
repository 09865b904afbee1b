/*
 * Turns one node of the keyword tree into the text of a picture query. PathKeywords reads the tree
 * row by row from the node upwards, Statement builds the SQL from the numbers alone without
 * touching the archive, and BuildSql chains the two. SetNode has to come first, since the walk
 * otherwise starts at node -1.
 */
#include "COpSearchHierarchy.h"

#include "CConnectionRegistry.h"
#include "CDataKeywordTree.h"
#include "CSqliteDatabase.h"

namespace zv {

COpSearchHierarchy::COpSearchHierarchy(const QString& databasePath) : m_databasePath(databasePath) {}

std::vector<qint32> COpSearchHierarchy::PathKeywords() const {
    std::vector<qint32> keywords;
    CSqliteStatement seek =
        CConnectionRegistry::ForPath(m_databasePath)
            ->Prepare(
                QStringLiteral("SELECT KT_NrParent, KT_NrStichwort FROM Tbl_KeywordTree WHERE KT_Nr = ?"));
    qint32 node = m_node;
    // Reads the start node and at most kMaxLevel ancestors; a missing row ends the walk early.
    for (int step = 0; step <= CDataKeywordTree::kMaxLevel; ++step) {
        seek.Reset();
        seek.BindInt(1, node);
        if (!seek.Step()) break;
        const qint32 keyword = static_cast<qint32>(seek.ColumnInt64(1));
        if (keyword > 0) keywords.push_back(keyword);
        if (static_cast<int>(keywords.size()) >= kMaxKeywords) break;
        node = static_cast<qint32>(seek.ColumnInt64(0));
    }
    return keywords;
}

QString COpSearchHierarchy::Statement(const std::vector<qint32>& keywords) {
    if (keywords.empty()) return QStringLiteral("SELECT %s FROM Tbl_Bild ");
    const int m = static_cast<int>(keywords.size());
    // One link row holds one keyword, so each further keyword needs its own join: {7, 3} gives one
    // opening bracket and one alias _1, with = 7 on the first link table and = 3 on the alias.
    QString sql = QStringLiteral("SELECT DISTINCT %s FROM ") + QString(m - 1, QLatin1Char('(')) +
                  QStringLiteral(
                      "Tbl_Bild INNER JOIN Tbl_LnkBildStichwort ON Tbl_Bild.BI_Nr = "
                      "Tbl_LnkBildStichwort.LBS_BildNr");
    for (int j = 1; j < m; ++j) {
        sql += QStringLiteral(
                   ") INNER JOIN Tbl_LnkBildStichwort AS Tbl_LnkBildStichwort_%1 ON "
                   "Tbl_LnkBildStichwort.LBS_BildNr = Tbl_LnkBildStichwort_%1.LBS_BildNr")
                   .arg(j);
    }
    sql += QStringLiteral("\r\nWHERE (((Tbl_LnkBildStichwort.LBS_StichwortNr) = %1)").arg(keywords[0]);
    for (int j = 1; j < m; ++j) {
        sql +=
            QStringLiteral(") AND (((Tbl_LnkBildStichwort_%1.LBS_StichwortNr) = %2)").arg(j).arg(keywords[j]);
    }
    return sql + QLatin1Char(')');
}

void COpSearchHierarchy::BuildSql(QString& sql) const {
    sql.clear();
    sql = Statement(PathKeywords());
}

}  // namespace zv
