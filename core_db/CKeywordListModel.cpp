/*
 * Holds the keywords in one vector whose index is the row number, and serves them to Qt views.
 * Changes to the vector sit between the matching begin and end calls, which keep attached views
 * and their selections in step. InsertSorted expects the entries to be in case-folded order
 * already; Assign takes them as given, so its caller has to sort them.
 */
#include "CKeywordListModel.h"

#include <algorithm>

#include "CaseFolding.h"

namespace zv {

CKeywordListModel::CKeywordListModel(QObject* parent) : QAbstractListModel(parent) {}

void CKeywordListModel::Assign(std::vector<Keyword> keywords) {
    beginResetModel();
    m_keywords = std::move(keywords);
    endResetModel();
}

int CKeywordListModel::FindName(const QString& name, Qt::CaseSensitivity cs) const {
    const auto it = std::find_if(m_keywords.begin(), m_keywords.end(), [&](const Keyword& keyword) {
        return keyword.first.compare(name, cs) == 0;
    });
    return it == m_keywords.end() ? -1 : static_cast<int>(it - m_keywords.begin());
}

int CKeywordListModel::InsertSorted(const QString& name, int number) {
    // An equal name goes behind the existing one: with Baum and Haus present, baum is inserted at
    // row 1.
    const auto at = std::upper_bound(m_keywords.begin(), m_keywords.end(), name,
                                     [](const QString& wanted, const Keyword& keyword) {
                                         return CompareCaseFolded(wanted, keyword.first) < 0;
                                     });
    // Computed before the insertion, which invalidates the iterator.
    const int row = static_cast<int>(at - m_keywords.begin());
    beginInsertRows(QModelIndex(), row, row);
    m_keywords.insert(at, Keyword(name, number));
    endInsertRows();
    return row;
}

void CKeywordListModel::RemoveAt(int row) {
    // The -1 that FindName gives for a miss ends here, so a caller may pass its result on
    // untested.
    if (row < 0 || row >= Count()) return;
    beginRemoveRows(QModelIndex(), row, row);
    m_keywords.erase(m_keywords.begin() + row);
    endRemoveRows();
}

int CKeywordListModel::rowCount(const QModelIndex& parent) const {
    // The list is flat: a valid parent is an entry, and entries have no children.
    return parent.isValid() ? 0 : Count();
}

QVariant CKeywordListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= Count()) return QVariant();
    if (role == Qt::DisplayRole || role == Qt::EditRole) return At(index.row()).first;
    if (role == Qt::UserRole) return At(index.row()).second;
    return QVariant();
}

}  // namespace zv
