#include <gtest/gtest.h>

#include <QAbstractListModel>
#include <QScrollBar>
#include <QTest>

#include "CTileGridView.h"

namespace zv {
namespace {

// Rows without data: the grid's places depend on the count alone.
class CountModel : public QAbstractListModel {
  public:
    explicit CountModel(int count) : m_count(count) {}
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : m_count; }
    QVariant data(const QModelIndex& /*index*/, int /*role*/) const override { return {}; }

  private:
    int m_count;
};

constexpr QSize kGrid(100, 50);

// A view whose viewport is exactly the given size: no frame, no scroll bar taking width.
struct Grid {
    Grid(int count, QSize viewport) : model(count) {
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view.setGridSize(kGrid);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
        view.setModel(&model);
        view.resize(viewport);
        view.show();
    }
    QModelIndex Index(int row) const { return model.index(row); }
    CountModel model;
    CTileGridView view;
};

TEST(TileGridView, TilesWrapAtTheWidthAndPointsFindTheirTile) {
    struct Case {
        int width;
        int columns;
    };
    for (const Case c : {Case{350, 3}, Case{400, 4}, Case{99, 1}, Case{1000, 10}}) {
        Grid grid(10, QSize(c.width, 200));
        ASSERT_EQ(grid.view.Columns(), c.columns) << c.width;
        for (int row = 0; row < 10; ++row) {
            const QRect place = grid.view.visualRect(grid.Index(row));
            EXPECT_EQ(place, QRect(QPoint(row % c.columns * 100, row / c.columns * 50), kGrid))
                << c.width << " " << row;
            for (const QPoint point : {place.topLeft(), place.center(), place.bottomRight()})
                EXPECT_EQ(grid.view.indexAt(point).row(), row) << c.width << " " << row;
        }
        // Beside the last column and after the last tile there is no tile.
        EXPECT_FALSE(grid.view.indexAt(QPoint(c.columns * 100 + 1, 10)).isValid()) << c.width;
        const QRect last = grid.view.visualRect(grid.Index(9));
        if (9 % c.columns < c.columns - 1) {
            EXPECT_FALSE(grid.view.indexAt(last.center() + QPoint(100, 0)).isValid()) << c.width;
        }
        EXPECT_FALSE(grid.view.indexAt(last.center() + QPoint(0, 50)).isValid()) << c.width;
        EXPECT_FALSE(grid.view.visualRect(grid.model.index(10)).isValid());
    }
    // A narrower window wraps the same tiles anew.
    Grid grid(10, QSize(400, 200));
    grid.view.resize(250, 200);
    EXPECT_EQ(grid.view.visualRect(grid.Index(5)).topLeft(), QPoint(100, 100));
}

TEST(TileGridView, KeysMoveInTheGridAndStopAtItsEdges) {
    // Three columns, ten tiles: 0 1 2 / 3 4 5 / 6 7 8 / 9.
    Grid grid(10, QSize(350, 100));
    struct Case {
        int from;
        Qt::Key key;
        int to;
    };
    for (const Case c : {Case{2, Qt::Key_Right, 2}, Case{3, Qt::Key_Left, 3}, Case{3, Qt::Key_Right, 4},
                         Case{5, Qt::Key_Left, 4}, Case{1, Qt::Key_Up, 1}, Case{4, Qt::Key_Down, 7},
                         Case{6, Qt::Key_Down, 9}, Case{7, Qt::Key_Down, 7}, Case{9, Qt::Key_Up, 6},
                         Case{9, Qt::Key_Right, 9}, Case{1, Qt::Key_End, 9}, Case{8, Qt::Key_Home, 0},
                         Case{1, Qt::Key_PageDown, 7}, Case{8, Qt::Key_PageDown, 9},
                         Case{7, Qt::Key_PageUp, 1}, Case{2, Qt::Key_PageUp, 0}}) {
        grid.view.setCurrentIndex(grid.Index(c.from));
        QTest::keyClick(&grid.view, c.key);
        EXPECT_EQ(grid.view.currentIndex().row(), c.to) << c.from << " " << c.key;
        EXPECT_TRUE(grid.view.selectionModel()->isSelected(grid.Index(c.to))) << c.from << " " << c.key;
        EXPECT_TRUE(grid.view.viewport()->rect().contains(grid.view.visualRect(grid.Index(c.to))))
            << c.from << " " << c.key;
    }
    // Without a current tile any key starts at the first.
    grid.view.selectionModel()->clear();
    QTest::keyClick(&grid.view, Qt::Key_Down);
    EXPECT_EQ(grid.view.currentIndex().row(), 0);
}

TEST(TileGridView, AClickSelectsTheTileUnderItAndAClickBesideClearsTheSelection) {
    Grid grid(10, QSize(350, 200));
    const QRect place = grid.view.visualRect(grid.Index(4));
    QTest::mouseClick(grid.view.viewport(), Qt::LeftButton, {}, place.bottomRight());
    EXPECT_EQ(grid.view.currentIndex().row(), 4);
    EXPECT_EQ(grid.view.selectionModel()->selectedIndexes(), QModelIndexList{grid.Index(4)});
    QTest::mouseClick(grid.view.viewport(), Qt::LeftButton, {}, QPoint(320, 10));
    EXPECT_TRUE(grid.view.selectionModel()->selectedIndexes().isEmpty());
}

TEST(TileGridView, AMillionTilesScrollToTheLastAndBack) {
    const int count = 1000000;
    Grid grid(count, QSize(350, 200));
    const QModelIndex last = grid.Index(count - 1);
    QScrollBar* bar = grid.view.verticalScrollBar();
    // The whole grid can be scrolled through: 333,334 lines of 50.
    EXPECT_EQ(bar->maximum() + grid.view.viewport()->height(), (count + 2) / 3 * 50);
    for (const auto hint : {QAbstractItemView::EnsureVisible, QAbstractItemView::PositionAtTop,
                            QAbstractItemView::PositionAtCenter, QAbstractItemView::PositionAtBottom}) {
        bar->setValue(0);
        grid.view.scrollTo(last, hint);
        const QRect place = grid.view.visualRect(last);
        EXPECT_TRUE(grid.view.viewport()->rect().contains(place)) << hint;
        EXPECT_EQ(grid.view.indexAt(place.center()), last) << hint;
    }
    bar->setValue(bar->maximum());
    grid.view.scrollTo(grid.Index(1));
    EXPECT_EQ(grid.view.visualRect(grid.Index(1)), QRect(QPoint(100, 0), kGrid));
    // Tile 300,000 begins line 100,000.
    grid.view.scrollTo(grid.Index(300000), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(grid.view.visualRect(grid.Index(300000)).topLeft(), QPoint(0, 0));
    EXPECT_EQ(grid.view.indexAt(QPoint(150, 10)).row(), 300001);
}

}  // namespace
}  // namespace zv
