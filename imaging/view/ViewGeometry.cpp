/*
 * Computes a zoom and a centre point for a picture in a view, and maps between picture and view
 * coordinates with them.
 */
#include "ViewGeometry.h"

#include <algorithm>

namespace zv {

ViewPlacement FitPlacement(QSize picture, QSize view) {
    return AreaPlacement(QRectF(QPointF(0, 0), QSizeF(picture)), view);
}

ViewPlacement PreviewPlacement(QSize picture, QSize view) {
    if (picture.width() > view.width() || picture.height() > view.height())
        return FitPlacement(picture, view);
    return ViewPlacement{1.0, QRectF(QPointF(0, 0), QSizeF(picture)).center()};
}

ViewPlacement AreaPlacement(const QRectF& area, QSize view) {
    // Zoom 1 for an empty area or view avoids a division by zero here and in PicturePoint.
    if (area.width() <= 0 || area.height() <= 0 || view.isEmpty()) return ViewPlacement{1.0, area.center()};
    // The tighter side decides: an 800 x 300 area in a 400 x 300 view gives min(0.5, 1) = 0.5.
    return ViewPlacement{std::min(view.width() / area.width(), view.height() / area.height()), area.center()};
}

QRectF PictureRect(QSize picture, QSize view, const ViewPlacement& placement) {
    const QPointF viewCentre(view.width() / 2.0, view.height() / 2.0);
    return QRectF(viewCentre - placement.centre * placement.zoom, QSizeF(picture) * placement.zoom);
}

// The inverse of the mapping in PictureRect.
QPointF PicturePoint(QPointF viewPoint, QSize view, const ViewPlacement& placement) {
    const QPointF viewCentre(view.width() / 2.0, view.height() / 2.0);
    return placement.centre + (viewPoint - viewCentre) / placement.zoom;
}

}  // namespace zv
