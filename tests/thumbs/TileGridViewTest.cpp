#include <gtest/gtest.h>

#include <QAbstractItemDelegate>
#include <QAbstractListModel>
#include <QKeySequence>
#include <QPainter>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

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

// Each tile filled with a colour that names its row (row + 1 in the colour's bits); the background is black.
class RowColourDelegate : public QAbstractItemDelegate {
  public:
    static QRgb ColourOf(int row) { return 0xff000000u | static_cast<QRgb>(row + 1); }
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        painter->fillRect(option.rect, QColor::fromRgb(ColourOf(index.row())));
    }
    QSize sizeHint(const QStyleOptionViewItem& /*option*/, const QModelIndex& /*index*/) const override {
        return kGrid;
    }
};

// A light table as a window of its own, with its scroll bar, whose screen pixels the test reads.
struct ShownGrid {
    ShownGrid(int count, QSize size) : model(count) {
        view.setFrameShape(QFrame::NoFrame);
        view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view.setGridSize(kGrid);
        view.setItemDelegate(&delegate);
        QPalette palette = view.palette();
        palette.setColor(QPalette::Base, Qt::black);
        view.setPalette(palette);
        view.setModel(&model);
        view.resize(size);
        view.show();
    }
    // Where the window system's pixels differ from the tiles the scroll position asks for, worked out
    // from the grid alone; empty when none does. Only the repaints the scroll asked for have run.
    std::string WrongTiles() {
        QCoreApplication::processEvents();
        const QImage screen = view.screen()->grabWindow(view.winId()).toImage();
        const QPoint origin = view.viewport()->mapTo(&view, QPoint(0, 0));
        const int columns = std::max(1, view.viewport()->width() / kGrid.width());
        const int top = view.verticalScrollBar()->value();
        QStringList wrong;
        for (int y = 0; y < view.viewport()->height(); y += 7) {
            for (int column = 0; column < columns; ++column) {
                const qint64 row = static_cast<qint64>((top + y) / kGrid.height()) * columns + column;
                const QRgb expected =
                    row < model.rowCount({}) ? RowColourDelegate::ColourOf(int(row)) : 0xff000000u;
                const QRgb seen =
                    screen.pixel(origin + QPoint(column * kGrid.width() + kGrid.width() / 2, y));
                if (seen != expected)
                    wrong << QStringLiteral("y %1 column %2: row %3 shown, %4 expected")
                                 .arg(y)
                                 .arg(column)
                                 .arg(int(seen & 0xffffff) - 1)
                                 .arg(row);
            }
        }
        return wrong.mid(0, 4).join(QStringLiteral("; ")).toStdString();
    }
    CountModel model;
    RowColourDelegate delegate;
    CTileGridView view;
};

void TurnWheel(QWidget* viewport, int notches) {
    const QPoint at(viewport->width() / 2, viewport->height() / 2);
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120 * notches), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(viewport, &wheel);
}

void DragBar(QScrollBar* bar, int value) {
    bar->setSliderDown(true);
    bar->setSliderPosition(value);
    bar->setSliderDown(false);
}

// After every kind of scroll the screen shows exactly the tiles of the new position: wheel notches, a
// dragged bar, keys, a resize that wraps the tiles anew, at several widths and over a million tiles.
TEST(TileGridView, TheScreenShowsTheTilesOfTheScrolledPosition) {
    struct Case {
        int count;
        QSize size;
        int resizedWidth;
    };
    for (const Case c : {Case{87, QSize(700, 300), 450}, Case{87, QSize(180, 240), 520},
                         Case{1000000, QSize(1037, 410), 333}}) {
        ShownGrid grid(c.count, c.size);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid.view));
        QScrollBar* bar = grid.view.verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        const auto shows = [&](const char* step, int valueBefore) {
            EXPECT_NE(bar->value(), valueBefore) << c.count << " " << step << ": did not scroll";
            EXPECT_EQ(grid.WrongTiles(), "") << c.count << " " << step << " at " << bar->value();
        };
        EXPECT_EQ(grid.WrongTiles(), "") << c.count << " first shown";
        int before = bar->value();
        TurnWheel(grid.view.viewport(), 3);
        shows("3 notches down", before);
        before = bar->value();
        TurnWheel(grid.view.viewport(), 1);
        shows("1 notch down", before);
        before = bar->value();
        TurnWheel(grid.view.viewport(), -2);
        shows("2 notches up", before);
        before = bar->value();
        DragBar(bar, bar->maximum() / 2 + 13);
        shows("bar dragged to the middle", before);
        before = bar->value();
        DragBar(bar, bar->value() - 40);
        shows("bar dragged a little up", before);
        // The keys move the current tile, which the view keeps in sight.
        grid.view.setFocus();
        for (const Qt::Key key : {Qt::Key_End, Qt::Key_Home, Qt::Key_PageDown}) {
            before = bar->value();
            QTest::keyClick(&grid.view, key);
            shows(QKeySequence(key).toString().toUtf8().constData(), before);
        }
        before = bar->value();
        TurnWheel(grid.view.viewport(), -5);
        shows("5 notches up", before);
        // Another width wraps the tiles anew at the same scroll position.
        grid.view.resize(c.resizedWidth, c.size.height());
        EXPECT_EQ(grid.WrongTiles(), "") << c.count << " resized";
        before = bar->value();
        QTest::keyClick(&grid.view, Qt::Key_End);
        shows("End after the resize", before);
        before = bar->value();
        TurnWheel(grid.view.viewport(), -15);
        shows("15 notches up", before);
    }
}

}  // namespace
}  // namespace zv
