/*
 * Serves the picture list as a table whose columns are field numbers and whose rows are pointers
 * to pictures. A cell is found by taking the picture from the row and the field from the column,
 * then passing both to CellText, so no text is stored here. Columns and rows are set
 * independently, and each change resets the model.
 */
#include "CPictureListModel.h"

#include "CDataBild.h"
#include "CPictListRow.h"
#include "CellTexts.h"

namespace zv::viewer {

QString CellText(const CDataBild& picture, int field) {
    switch (field) {
        case 0:
            return picture.GetNummer();
        case 1:
            return picture.GetPlace();
        case 2:
            return DateCellText(picture.GetDate());
        case 3:
            return TimeCellText(picture.GetTime());
        case 4:
            return picture.GetDatum();
        case 5:
            return picture.GetTitle();
        case 6:
            return SizeCellText(picture.GetWidth(), picture.GetHeight());
        case 7:
            return DescriptionCellText(picture.GetDescription());
        default:
            return {};
    }
}

int SortKeyOfField(int field) {
    if (field >= 0 && field <= 5) return field;
    if (field == 7) return CDataBild::kKeyDescription;
    return CDataBild::kKeyNumber;
}

void CPictureListModel::SetColumns(const std::vector<int>& fields) {
    beginResetModel();
    m_fields = fields;
    endResetModel();
}

// Takes over the vector but not the pictures, which must stay alive until other rows are set.
void CPictureListModel::SetRows(std::vector<const CDataBild*> rows) {
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

// Null outside the rows, which includes row -1 of an invalid index; data relies on this check.
const CDataBild* CPictureListModel::PictureAt(int row) const {
    if (row < 0 || row >= static_cast<int>(m_rows.size())) return nullptr;
    return m_rows[static_cast<std::size_t>(row)];
}

// A table's cells have no children, so a valid parent gives 0.
int CPictureListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int CPictureListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(m_fields.size());
}

QVariant CPictureListModel::data(const QModelIndex& index, int role) const {
    const CDataBild* picture = PictureAt(index.row());
    if (!picture || index.column() < 0 || index.column() >= static_cast<int>(m_fields.size())) return {};
    if (role == Qt::DisplayRole || role == Qt::ToolTipRole)
        return CellText(*picture, m_fields[static_cast<std::size_t>(index.column())]);
    // The picture's number comes back from whichever column is asked, so callers need not know
    // which fields are shown.
    if (role == Qt::UserRole) return picture->GetNr();
    return {};
}

QVariant CPictureListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Row headers get no text, in place of the row numbers the base class would give.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section < 0 || section >= static_cast<int>(m_fields.size())) return {};
    return GetColumnTitle(m_fields[static_cast<std::size_t>(section)]);
}

}  // namespace zv::viewer
