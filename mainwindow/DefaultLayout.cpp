/*
 * Divides the MDI area among three windows by plain arithmetic. The picture window gets its place
 * first; the arrangements for the other two are then tried in turn, first with room for both, then
 * for the light table alone.
 */
#include "DefaultLayout.h"

namespace zv {

DefaultLayoutPlaces DefaultLayoutPlacesFor(const QSize& area, const QSize& picture) {
    DefaultLayoutPlaces places;
    if (area.isEmpty()) return places;
    places.picture = QRect(QPoint(0, 0), picture.boundedTo(area));
    const int w = area.width();
    const int h = area.height();
    const QRect right(places.picture.width(), 0, w - places.picture.width(), h);
    const QRect below(0, places.picture.height(), w, h - places.picture.height());
    const QSize min = kDefaultLayoutMinimum;
    // Area 1400 x 800 with picture 840 x 660 leaves 560 x 800 on the right: each window gets 560 x
    // 400.
    if (right.width() >= min.width() && right.height() >= 2 * min.height()) {
        const int half = right.height() / 2;
        places.lightTable = QRect(right.x(), 0, right.width(), half);
        places.image = QRect(right.x(), half, right.width(), right.height() - half);
    } else if (below.height() >= min.height() && below.width() >= 2 * min.width()) {
        // The second window takes the rest, so an odd width loses no pixel: 901 gives 450 and 451.
        const int half = below.width() / 2;
        places.lightTable = QRect(0, below.y(), half, below.height());
        places.image = QRect(half, below.y(), below.width() - half, below.height());
    } else if (right.width() >= min.width() && right.height() >= min.height()) {
        places.lightTable = right;
    } else if (below.height() >= min.height() && below.width() >= min.width()) {
        places.lightTable = below;
    }
    return places;
}

}  // namespace zv
