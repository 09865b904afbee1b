#pragma once
#include <QObject>
#include <vector>

namespace zv {

// A list the light table can show, handed over with UM_THUMBS_LINK_LIST: the picture window's list (rows
// by picture record number BI_Nr) or the folder window's (rows by folder link LBF_Nr). Owned by its
// window; the light table holds it guarded and never touches the window's widgets.
class CThumbList : public QObject {
    Q_OBJECT
  public:
    enum class Kind { Pictures, FolderLinks };

    using QObject::QObject;

    virtual Kind ListKind() const = 0;
    // The keys of the rows known now, in list order.
    virtual std::vector<qint32> RowKeys() const = 0;
    // False while the window still reads rows; RowsChanged follows when it is done.
    virtual bool IsComplete() const = 0;

  signals:
    void RowsChanged();
};

}  // namespace zv
