#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <QTableView>
#include <QTest>
#include <functional>
#include <memory>
#include <utility>

#include "CReportView.h"

namespace zv {
namespace {

// Every section's size hint leaves room for its text in the font the header draws it in: bold where the
// header highlights sections, its own font where it does not.
TEST(ReportHeader, SectionsFitTheirTextInTheFontTheyAreDrawnIn) {
    const QStringList texts = {QStringLiteral("Nr"), QStringLiteral("Aufnahmeort und Überschrift"),
                               QStringLiteral("WWWWWWWWWWWWWWWWWWWW")};
    for (const bool highlight : {false, true}) {
        SCOPED_TRACE(highlight ? "highlighted" : "plain");
        QStandardItemModel model(1, static_cast<int>(texts.size()));
        model.setHorizontalHeaderLabels(texts);
        CReportView view;
        view.setModel(&model);
        view.SetSortIndicator(0, true);
        QHeaderView* header = view.horizontalHeader();
        header->setHighlightSections(highlight);
        EXPECT_TRUE(header->sectionsClickable());

        QFont drawn = header->font();
        drawn.setBold(highlight);
        const QFontMetrics metrics(drawn);
        for (int section = 0; section < texts.size(); ++section) {
            EXPECT_GE(header->sectionSizeHint(section), metrics.horizontalAdvance(texts[section])) << section;
        }
        EXPECT_GE(header->sizeHint().height(), metrics.height());
    }
}

// Counts the paint events a widget gets.
class PaintCounter : public QObject {
  public:
    explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
    int count = 0;

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A header that does not highlight sections looks the same whatever the list selects or makes current, so
// none of these changes draws it again (in each style the looks build on, either way round); one that
// highlights them is drawn again for each.
TEST(ReportHeader, ASelectionOrCurrentCellRedrawsTheHeaderOnlyWhereItHighlightsSections) {
    struct Change {
        const char* name;
        std::function<void(QTableView&)> apply;
    };
    const auto current = [](int row, int column, QItemSelectionModel::SelectionFlags flags) {
        return [row, column, flags](QTableView& view) {
            view.selectionModel()->setCurrentIndex(view.model()->index(row, column), flags);
        };
    };
    const Change changes[] = {
        {"row selected", [](QTableView& view) { view.selectRow(3); }},
        {"all selected", [](QTableView& view) { view.selectAll(); }},
        {"current cell in another column", current(5, 2, QItemSelectionModel::NoUpdate)},
        {"no current cell", [](QTableView& view) { view.selectionModel()->clearCurrentIndex(); }},
        // As a jump after a sort makes it: the first current cell, its row selected alone.
        {"first current cell",
         current(39, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows)},
    };
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_TRUE(style);
        for (const auto& [highlight, direction] :
             {std::pair{false, Qt::LeftToRight}, std::pair{false, Qt::RightToLeft},
              std::pair{true, Qt::LeftToRight}}) {
            SCOPED_TRACE(std::string(styleName) + (highlight ? " highlighted" : " plain") +
                         (direction == Qt::RightToLeft ? " right to left" : ""));
            QStandardItemModel model(40, 3);
            model.setHorizontalHeaderLabels(
                {QStringLiteral("Nr"), QStringLiteral("Ort"), QStringLiteral("Titel")});
            CReportView view;
            view.setLayoutDirection(direction);
            view.setStyle(style.get());
            view.horizontalHeader()->setStyle(style.get());
            view.setModel(&model);
            view.horizontalHeader()->setHighlightSections(highlight);
            view.resize(600, 200);  // every column in view: a current cell scrolls nothing sideways
            view.show();
            // Activation repaints the whole window: on a busy machine it comes late, so wait for it.
            view.activateWindow();
            ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
            view.setFocus();
            QApplication::processEvents();
            // Focus may have made a first cell current and selected it: start from no selection at all.
            view.selectionModel()->clear();
            QApplication::processEvents();
            const QImage before = view.horizontalHeader()->grab().toImage();

            for (const Change& change : changes) {
                // Paints still pending from showing the window (late on a busy machine) go first: a repaint
                // draws every dirty part of the window, so only the change may be counted.
                view.repaint();
                QApplication::processEvents();
                PaintCounter painted(view.horizontalHeader()->viewport());
                change.apply(view);
                view.viewport()->repaint();
                QApplication::processEvents();
                if (highlight) {
                    EXPECT_GT(painted.count, 0) << change.name;
                } else {
                    EXPECT_EQ(painted.count, 0) << change.name;
                    EXPECT_EQ(view.horizontalHeader()->grab().toImage(), before) << change.name;
                }
            }
        }
    }
}

}  // namespace
}  // namespace zv
