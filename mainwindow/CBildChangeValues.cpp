#include "CBildChangeValues.h"

#include <QRegularExpression>
#include <stdexcept>

namespace zv {

void CBildChangeValues::SetColumn(const QString& column, const QVariant& value) {
    static const QRegularExpression pictureColumn(QStringLiteral("^BI_[A-Za-z0-9]+$"));
    // The column medium and file path have their own setters: they need per-picture work.
    if (!pictureColumn.match(column).hasMatch() || column == QLatin1String("BI_Nr") ||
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
