/*
 * Adapts a horizontal header to run with section highlighting turned off. While highlighting is
 * on, the overrides hand over to QHeaderView; once the owner turns it off, sections are measured
 * in the normal font and changes of selection or current cell cause no repainting.
 */
#include "CReportHeader.h"

#include <QIcon>
#include <QStyleOptionHeader>

namespace zv {

CReportHeader::CReportHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
    // As a table view sets up the header it makes itself.
    setSectionsClickable(true);
    setHighlightSections(true);
}

QSize CReportHeader::sectionSizeFromContents(int logicalIndex) const {
    const QAbstractItemModel* source = model();
    if (highlightSections() || !source) return QHeaderView::sectionSizeFromContents(logicalIndex);
    ensurePolished();
    const QVariant hint = source->headerData(logicalIndex, orientation(), Qt::SizeHintRole);
    // A size given by the model wins over the measurement, which then does not take place.
    if (hint.isValid()) return hint.toSize();

    QStyleOptionHeader option;
    initStyleOption(&option);
    option.section = logicalIndex;
    const QVariant font = source->headerData(logicalIndex, orientation(), Qt::FontRole);
    option.fontMetrics = QFontMetrics(font.canConvert<QFont>() ? font.value<QFont>() : this->font());
    option.text = source->headerData(logicalIndex, orientation(), Qt::DisplayRole).toString();
    const QVariant decoration = source->headerData(logicalIndex, orientation(), Qt::DecorationRole);
    option.icon = decoration.value<QIcon>();
    // The model may supply its decoration as an icon or as a pixmap; the second is tried when the
    // first gives nothing.
    if (option.icon.isNull()) option.icon = decoration.value<QPixmap>();
    // Room for the arrow is reserved in every section, not just the sorted one, so a width need
    // not change when the sort moves to another column.
    if (isSortIndicatorShown()) option.sortIndicator = QStyleOptionHeader::SortDown;
    return style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), this);
}

QRegion CReportHeader::visualRegionForSelection(const QItemSelection& selection) const {
    // An empty region tells the view that no part of the header needs repainting.
    return highlightSections() ? QHeaderView::visualRegionForSelection(selection) : QRegion();
}

void CReportHeader::currentChanged(const QModelIndex& current, const QModelIndex& old) {
    // The first current cell after a sort or a new query would draw the header's first section again.
    if (highlightSections()) QHeaderView::currentChanged(current, old);
}

}  // namespace zv
