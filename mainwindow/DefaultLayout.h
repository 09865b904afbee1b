#pragma once
#include <QRect>
#include <QSize>

namespace zv {

// Where the default layout puts its three windows in the MDI area; an empty rectangle where a window has
// no room.
struct DefaultLayoutPlaces {
    QRect picture;
    QRect lightTable;
    QRect image;
};

// The smallest room the light table or the image window is given; with less they stay closed.
inline constexpr QSize kDefaultLayoutMinimum(240, 180);

// The picture window at the top left with its default size (cut to the area); the light table above the
// image window in the room to its right, or the two side by side below it when the right is too narrow.
// No window covers another or reaches past the area.
DefaultLayoutPlaces DefaultLayoutPlacesFor(const QSize& area, const QSize& picture);

}  // namespace zv
