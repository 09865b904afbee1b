/*
 * Collects the changes of one bulk run without touching the database. Columns gather in call
 * order, while path prefix, medium, keywords and tree nodes each hold one setting that a later
 * call replaces. The Path and Medium getters read an optional, so HasPathPrefix or HasMedium must
 * be asked first.
 */
#include "CBildChangeValues.h"

#include <stdexcept>

namespace zv {

void CBildChangeValues::SetColumn(const QString& column, const QVariant& value) {
    // The column medium and file path have their own setters: they need per-picture work.
    if (!PictureFields::ByColumn(column) || column == QLatin1String("BI_Nr") ||
        column == QLatin1String("BI_DigiFilePict") || column == QLatin1String("BI_DigiMedium")) {
        throw std::invalid_argument("not a column for a bulk change: " + column.toStdString());
    }
    // A repeated column keeps its first position and takes the new value, so no column is listed
    // twice.
    for (auto& entry : m_columns) {
        if (entry.first == column) {
            entry.second = value;
            return;
        }
    }
    m_columns.emplace_back(column, value);
}

void CBildChangeValues::SetField(EPictureField field, const QVariant& value) {
    SetColumn(PictureFields::Get(field).Column(), value);
}

void CBildChangeValues::SetPathPrefix(const QString& search, const QString& replacement) {
    // On an optional, emplace discards an earlier pair and builds the new one.
    m_pathPrefix.emplace(search, replacement);
}

void CBildChangeValues::SetMedium(int mediumNr, EFileOperation operation) {
    m_medium.emplace(mediumNr, operation);
}

void CBildChangeValues::SetKeywords(const QList<int>& keywordNrs, EKeywordOperation operation) {
    m_keywords = keywordNrs;
    m_keywordOperation = operation;
}

void CBildChangeValues::SetTreeNodes(const QList<int>& nodes, ETreeOperation operation) {
    m_treeNodes = nodes;
    m_treeOperation = operation;
}

}  // namespace zv
