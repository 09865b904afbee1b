#include <gtest/gtest.h>

#include "DefaultLayout.h"

namespace zv {
namespace {

// Every place lies inside the area and no two overlap.
void ExpectApartAndInside(const DefaultLayoutPlaces& places, const QSize& area, const char* name) {
    const QRect room(QPoint(0, 0), area);
    const QRect all[] = {places.picture, places.lightTable, places.image};
    for (size_t i = 0; i < std::size(all); ++i) {
        if (all[i].isEmpty()) continue;
        EXPECT_TRUE(room.contains(all[i])) << name << " window " << i;
        for (size_t j = i + 1; j < std::size(all); ++j)
            EXPECT_FALSE(all[i].intersects(all[j])) << name << " windows " << i << " and " << j;
    }
}

TEST(DefaultLayout, PlacesTheWindowsApartWhereverThereIsRoom) {
    const QSize picture(950, 660);
    struct Case {
        const char* name;
        QSize area;
        DefaultLayoutPlaces expected;
    } cases[] = {
        // 1600 x 1000: light table above the image window at the picture window's right.
        {"wide", {1600, 900}, {{0, 0, 950, 660}, {950, 0, 650, 450}, {950, 450, 650, 450}}},
        {"odd height", {1400, 901}, {{0, 0, 950, 660}, {950, 0, 450, 450}, {950, 450, 450, 451}}},
        {"just wide enough", {1190, 360}, {{0, 0, 950, 360}, {950, 0, 240, 180}, {950, 180, 240, 180}}},
        // Too narrow at the right: the two below the picture window, side by side.
        {"tall", {1100, 900}, {{0, 0, 950, 660}, {0, 660, 550, 240}, {550, 660, 550, 240}}},
        // Room for one only: the light table.
        {"one at the right", {1200, 300}, {{0, 0, 950, 300}, {950, 0, 250, 300}, {}}},
        {"one below", {400, 900}, {{0, 0, 400, 660}, {0, 660, 400, 240}, {}}},
        // A small area: the picture window alone, as large as the area.
        {"small", {800, 520}, {{0, 0, 800, 520}, {}, {}}},
        {"none", {0, 0}, {}},
    };
    for (const Case& c : cases) {
        const DefaultLayoutPlaces places = DefaultLayoutPlacesFor(c.area, picture);
        EXPECT_EQ(places.picture, c.expected.picture) << c.name;
        EXPECT_EQ(places.lightTable, c.expected.lightTable) << c.name;
        EXPECT_EQ(places.image, c.expected.image) << c.name;
        ExpectApartAndInside(places, c.area, c.name);
    }
}

TEST(DefaultLayout, NoAreaSizeMakesWindowsOverlapOrLeaveIt) {
    for (int w = 100; w <= 2000; w += 37)
        for (int h = 100; h <= 1400; h += 41) {
            const DefaultLayoutPlaces places = DefaultLayoutPlacesFor(QSize(w, h), QSize(840, 660));
            ExpectApartAndInside(places, QSize(w, h), "sweep");
            EXPECT_EQ(places.picture.topLeft(), QPoint(0, 0));
            // Every window that gets a place gets at least the smallest room.
            for (const QRect& place : {places.lightTable, places.image}) {
                if (!place.isEmpty()) {
                    EXPECT_TRUE(place.width() >= 240 && place.height() >= 180) << w << "x" << h;
                }
            }
        }
}

}  // namespace
}  // namespace zv
