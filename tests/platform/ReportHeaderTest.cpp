#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QStandardItemModel>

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

}  // namespace
}  // namespace zv
