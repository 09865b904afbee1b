/*
 * Adapts two different lists to the one interface of CThumbList, giving the row keys in list
 * order. Both hold their source through a QPointer, so a destroyed source yields no keys instead
 * of a dangling access.
 */
#include "ThumbLists.h"

namespace zv {

CPictureThumbList::CPictureThumbList(CPictureListModel* model, QObject* parent)
    : CThumbList(parent), m_model(model) {
    connect(model, &CPictureListModel::FetchFinished, this, &CThumbList::RowsChanged);
}

std::vector<qint32> CPictureThumbList::RowKeys() const {
    return m_model ? m_model->RecordNumbers() : std::vector<qint32>{};
}

// A model that is gone counts as complete, as no further rows can come from it.
bool CPictureThumbList::IsComplete() const {
    return !m_model || !m_model->IsFetching();
}

std::vector<qint32> CFolderThumbList::RowKeys() const {
    std::vector<qint32> keys;
    if (!m_list) return keys;
    keys.reserve(static_cast<size_t>(m_list->topLevelItemCount()));
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        keys.push_back(m_list->topLevelItem(i)->data(0, Qt::UserRole).toInt());
    return keys;
}

}  // namespace zv
