#pragma once
#include <QHeaderView>

namespace zv {

// The header of a report list. A header that never highlights its sections never draws them bold, so it
// sizes them in the font it draws in: the first window with such a list loads no bold font for it; and a
// change of the list's selection or current cell leaves it as it is, so it is not drawn again for it.
class CReportHeader : public QHeaderView {
    Q_OBJECT
  public:
    explicit CReportHeader(QWidget* parent = nullptr);

  protected:
    QSize sectionSizeFromContents(int logicalIndex) const override;
    QRegion visualRegionForSelection(const QItemSelection& selection) const override;
    void currentChanged(const QModelIndex& current, const QModelIndex& old) override;
};

}  // namespace zv
