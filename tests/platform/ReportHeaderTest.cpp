#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleFactory>
#include <memory>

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

// A header that does not highlight sections looks the same whatever the list selects, so a new selection
// does not draw it again; one that highlights them is drawn again (in each style the looks build on).
TEST(ReportHeader, ASelectionRedrawsTheHeaderOnlyWhereItHighlightsSections) {
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_TRUE(style);
        for (const bool highlight : {false, true}) {
            SCOPED_TRACE(std::string(styleName) + (highlight ? " highlighted" : " plain"));
            QStandardItemModel model(40, 3);
            model.setHorizontalHeaderLabels(
                {QStringLiteral("Nr"), QStringLiteral("Ort"), QStringLiteral("Titel")});
            CReportView view;
            view.setStyle(style.get());
            view.horizontalHeader()->setStyle(style.get());
            view.setModel(&model);
            view.horizontalHeader()->setHighlightSections(highlight);
            view.resize(300, 200);
            view.show();
            QApplication::processEvents();
            const QImage before = view.horizontalHeader()->grab().toImage();

            PaintCounter painted(view.horizontalHeader()->viewport());
            view.selectRow(3);
            view.viewport()->repaint();
            view.selectAll();
            view.viewport()->repaint();
            if (highlight) {
                EXPECT_GT(painted.count, 0);
            } else {
                EXPECT_EQ(painted.count, 0);
                EXPECT_EQ(view.horizontalHeader()->grab().toImage(), before);
            }
        }
    }
}

}  // namespace
}  // namespace zv
