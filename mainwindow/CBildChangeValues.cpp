#include "CBildChangeValues.h"

#include <stdexcept>

#include "CRecBild.h"

namespace zv {

void CBildChangeValues::SetColumn(const QString& column, const QVariant& value) {
    // Exactly one of the table's own names: the engine's names ignore letter case, so "BI_NR" would
    // otherwise reach the record number. Medium and file path have their own setters (per-picture work).
    static const QStringList known = CRecBild::ColumnNames();
    if (!known.contains(column, Qt::CaseSensitive) || column == QLatin1String("BI_Nr") ||
        column == QLatin1String("BI_DigiFilePict") || column == QLatin1String("BI_DigiMedium")) {
        throw std::invalid_argument("not a column for a bulk change: " + column.toStdString());
    }
    for (auto& entry : m_columns) {
        if (entry.first == column) {
            entry.second = value;
            return;
        }
    }
    m_columns.emplace_back(column, value);
}

void CBildChangeValues::SetPathPrefix(const QString& search, const QString& replacement) {
    m_pathPrefix.emplace(search, replacement);
}

void CBildChangeValues::SetMedium(int mediumNr, EFileOperation operation) {
    m_medium.emplace(mediumNr, operation);
}

void CBildChangeValues::SetKeywords(const QList<int>& keywordNrs, EKeywordOperation operation) {
    m_keywords = keywordNrs;
    m_keywordOperation = operation;
}

}  // namespace zv
