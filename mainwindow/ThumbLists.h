#pragma once
#include <QPointer>
#include <QTreeWidget>

#include "CPictureListModel.h"
#include "CThumbList.h"

namespace zv {

// The picture window's list as the light table sees it: the record numbers read so far; RowsChanged
// once the query has been read to its end.
class CPictureThumbList : public CThumbList {
    Q_OBJECT
  public:
    CPictureThumbList(CPictureListModel* model, QObject* parent);
    Kind ListKind() const override { return Kind::Pictures; }
    std::vector<qint32> RowKeys() const override;
    bool IsComplete() const override;

  private:
    QPointer<CPictureListModel> m_model;
};

// The folder window's list: the folder link (LBF_Nr) of each row, kept in column 0's item data.
class CFolderThumbList : public CThumbList {
    Q_OBJECT
  public:
    CFolderThumbList(QTreeWidget* list, QObject* parent) : CThumbList(parent), m_list(list) {}
    Kind ListKind() const override { return Kind::FolderLinks; }
    std::vector<qint32> RowKeys() const override;
    bool IsComplete() const override { return true; }

  private:
    QPointer<QTreeWidget> m_list;
};

}  // namespace zv
