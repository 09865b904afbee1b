#pragma once
#include <QPointF>
#include <QRectF>
#include <QSize>

namespace zv {

// Where a picture stands in a view: a zoom factor and the picture point shown at the view's centre.
struct ViewPlacement {
    double zoom = 1.0;
    QPointF centre;
};

// The whole picture in the view, centred.
ViewPlacement FitPlacement(QSize picture, QSize view);
// Actual size when the picture fits into the view, otherwise the whole picture; centred.
ViewPlacement PreviewPlacement(QSize picture, QSize view);
// The given picture area filling the view as far as its shape allows.
ViewPlacement AreaPlacement(const QRectF& area, QSize view);
// The picture's rectangle in view coordinates.
QRectF PictureRect(QSize picture, QSize view, const ViewPlacement& placement);
// The picture point under a view point.
QPointF PicturePoint(QPointF viewPoint, QSize view, const ViewPlacement& placement);

}  // namespace zv
