#pragma once
#include <QAbstractTableModel>
#include <vector>

namespace zv {
class CDataBild;
}

namespace zv::viewer {

// The rows of the picture list: one pointer per marked picture, the cells worked out when shown.
class CPictureListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    // The fields of the columns, in display order.
    void SetColumns(const std::vector<int>& fields);
    void SetRows(std::vector<const CDataBild*> rows);
    const CDataBild* PictureAt(int row) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  private:
    std::vector<int> m_fields;
    std::vector<const CDataBild*> m_rows;
};

// The text of a field of a picture (0 number, 1 place, 2 date, 3 time, 4 date note, 5 title, 6 size,
// 7 description); empty for other fields.
QString CellText(const CDataBild& picture, int field);
// The sort key of CDataBild::Compare for a field: 0 to 5 their own, 7 gives 6, any other 0.
int SortKeyOfField(int field);

}  // namespace zv::viewer
