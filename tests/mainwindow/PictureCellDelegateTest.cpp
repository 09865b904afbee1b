#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <cstdlib>

#include "CGlyphLine.h"
#include "CPictureCellDelegate.h"

namespace zv {
namespace {

constexpr QChar kEllipsis(0x2026);

// The glyphs of a text in a font as the full text layout gives them.
QList<quint32> GlyphsOf(const QFont& font, const QString& text) {
    return QRawFont::fromFont(font).glyphIndexesForString(text);
}

// Plain Latin text is laid out glyph by glyph at the font's advances; a text wider than the width ends in an
// ellipsis within the width; other scripts and characters the line cannot set alone go to the text layout.
TEST(GlyphLineTest, LaysOutLatinTextAndElidesItToTheWidth) {
    QFont font;
    font.setPixelSize(13);
    const QFontMetricsF metrics(font);
    CGlyphLine line;
    const QString fitting = QStringLiteral("Zürich 12, Straße");
    ASSERT_TRUE(line.Layout(font, fitting, 1000));
    EXPECT_EQ(line.Run().glyphIndexes(), GlyphsOf(font, fitting));
    EXPECT_NEAR(line.Width(), metrics.horizontalAdvance(fitting), 1.5);

    const QString longText = QStringLiteral("Beschreibung des Bildes 123456 am Bodensee");
    for (const qreal width : {60.0, 120.0, metrics.horizontalAdvance(longText) - 1}) {
        ASSERT_TRUE(line.Layout(font, longText, width)) << width;
        const QList<quint32> glyphs = line.Run().glyphIndexes();
        ASSERT_FALSE(glyphs.isEmpty()) << width;
        EXPECT_EQ(glyphs.back(), GlyphsOf(font, QString(kEllipsis)).front()) << width;
        EXPECT_LE(line.Width(), width) << width;
        // The longest start that fits beside the ellipsis.
        const QString start = longText.left(glyphs.size() - 1);
        EXPECT_EQ(glyphs.mid(0, glyphs.size() - 1), GlyphsOf(font, start)) << width;
        EXPECT_GT(metrics.horizontalAdvance(longText.left(glyphs.size()) + kEllipsis), width - 0.5) << width;
    }
    // A text that just fits is not elided.
    ASSERT_TRUE(line.Layout(font, longText, metrics.horizontalAdvance(longText) + 1));
    EXPECT_EQ(line.Run().glyphIndexes(), GlyphsOf(font, longText));

    for (const QString& other :
         {QStringLiteral("Москва"), QStringLiteral("東京"), QStringLiteral("e\u0301te"),
          QStringLiteral("a\tb"), QStringLiteral("Teil\u00ADung")})
        EXPECT_FALSE(line.Layout(font, other, 1000)) << other.toStdString();
}

// A list with the cell delegate: a column with the text and an empty one beside it, drawn into an image.
class PictureCellDelegateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        m_model.setColumnCount(2);
        m_model.setRowCount(2);
        m_view.setModel(&m_model);
        m_view.setItemDelegate(new CPictureCellDelegate(&m_view));
        m_view.setShowGrid(false);
        m_view.horizontalHeader()->hide();
        m_view.verticalHeader()->hide();
        m_view.setSelectionBehavior(QAbstractItemView::SelectRows);
        m_view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        QFont font;
        font.setPixelSize(13);
        m_view.setFont(font);
        QPalette palette = m_view.palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            palette.setColor(group, QPalette::Base, Qt::white);
            palette.setColor(group, QPalette::Text, Qt::black);
            palette.setColor(group, QPalette::Highlight, kHighlight);
            palette.setColor(group, QPalette::HighlightedText, Qt::white);
        }
        m_view.setPalette(palette);
    }

    // Draws the list with text in the first row's first column of that width, the row selected or not.
    QImage Draw(const QString& text, int width, bool selected, Qt::LayoutDirection direction) {
        m_view.setLayoutDirection(direction);
        m_model.setData(m_model.index(0, 0), text);
        m_view.setColumnWidth(0, width);
        m_view.setColumnWidth(1, 60);
        m_view.resize(width + 60 + 2 * m_view.frameWidth(), 3 * m_view.rowHeight(0));
        m_view.selectionModel()->clearSelection();
        if (selected)
            m_view.selectionModel()->select(m_model.index(0, 0),
                                            QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QImage image(m_view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        m_view.viewport()->render(&image);
        return image;
    }

    // The first and last column of the rectangle drawn on (pixels away from the background); -1 when none.
    static std::pair<int, int> InkColumns(const QImage& image, const QRect& area, QColor background) {
        int first = -1;
        int last = -1;
        for (int x = area.left(); x <= area.right(); ++x) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                if (Distance(image.pixelColor(x, y), background) > 150) {
                    if (first < 0) first = x;
                    last = x;
                    break;
                }
            }
        }
        return {first, last};
    }
    // The least distance of a pixel of the rectangle to the colour.
    static int Nearest(const QImage& image, const QRect& area, QColor colour) {
        int nearest = 1000;
        for (int x = area.left(); x <= area.right(); ++x) {
            for (int y = area.top(); y <= area.bottom(); ++y)
                nearest = std::min(nearest, Distance(image.pixelColor(x, y), colour));
        }
        return nearest;
    }
    static int Distance(QColor a, QColor b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    }
    // True when every pixel of the rectangle has the colour.
    static bool Filled(const QImage& image, const QRect& area, QColor colour) {
        for (int x = area.left(); x <= area.right(); ++x) {
            for (int y = area.top(); y <= area.bottom(); ++y) {
                if (image.pixelColor(x, y) != colour) return false;
            }
        }
        return true;
    }

    const QColor kHighlight = QColor(0, 0, 160);
    QStandardItemModel m_model;
    QTableView m_view;
};

// A cell shows its text in one line in the text colour, at the left of the cell (at the right for right to
// left), and a selected one in the highlighted text colour on the highlight; a text too long for the cell
// is cut short within it, in Latin as in other scripts, and the next cell stays empty.
TEST_F(PictureCellDelegateTest, DrawsOneLineInTheCellInTheColoursOfItsState) {
    struct Case {
        const char* name;
        QString text;
        int width;
        bool selected;
        Qt::LayoutDirection direction;
    };
    const Case cases[] = {
        {"plain", QStringLiteral("ZV-0123456"), 200, false, Qt::LeftToRight},
        {"selected", QStringLiteral("ZV-0123456"), 200, true, Qt::LeftToRight},
        {"right to left", QStringLiteral("Köln 12"), 200, false, Qt::RightToLeft},
        {"long", QStringLiteral("Beschreibung des Bildes 123456 am Bodensee bei Überlingen"), 90, false,
         Qt::LeftToRight},
        {"long selected right to left", QStringLiteral("Beschreibung des Bildes 123456 am Bodensee"), 90,
         true, Qt::RightToLeft},
        {"long other script", QStringLiteral("Описание снимка на берегу озера"), 90, true, Qt::LeftToRight},
    };
    for (const Case& c : cases) {
        const QImage image = Draw(c.text, c.width, c.selected, c.direction);
        const QColor ink = c.selected ? Qt::white : Qt::black;
        const QColor background = c.selected ? kHighlight : Qt::white;
        const QRect cell = m_view.visualRect(m_model.index(0, 0));
        const QRect next = m_view.visualRect(m_model.index(0, 1));
        ASSERT_EQ(cell.width(), c.width) << c.name;
        EXPECT_TRUE(Filled(image, next, background)) << c.name;
        EXPECT_TRUE(Filled(image, m_view.visualRect(m_model.index(1, 0)), Qt::white)) << c.name;
        const auto [first, last] = InkColumns(image, cell, background);
        ASSERT_GE(first, 0) << c.name;
        EXPECT_LT(Nearest(image, cell, ink), 40) << c.name;
        const int textWidth = QFontMetrics(m_view.font()).horizontalAdvance(c.text);
        const bool leftToRight = c.direction == Qt::LeftToRight;
        if (leftToRight) {
            EXPECT_LE(first, cell.left() + 8) << c.name;
        } else {
            EXPECT_GE(last, cell.right() - 8) << c.name;
        }
        if (textWidth < c.width - 10) {
            EXPECT_NEAR(last - first, textWidth, 3) << c.name;
        } else {
            // As much as fits, ellipsis included, within the cell's margins.
            EXPECT_GT(first, cell.left()) << c.name;
            EXPECT_LT(last, cell.right()) << c.name;
            EXPECT_GT(last - first, c.width - 30) << c.name;
        }
    }
}

// A column as wide as the delegate says its text needs shows the text whole, as a much wider one does; a
// few pixels less and the text is cut short. Latin texts and texts of other scripts alike.
TEST_F(PictureCellDelegateTest, TheWidthATextNeedsShowsItWhole) {
    const auto* delegate = static_cast<const CPictureCellDelegate*>(m_view.itemDelegate());
    for (const QString& text : {QStringLiteral("2000-0001-0040"), QStringLiteral("Zürich, Straße am Hafen"),
                                QStringLiteral("Москва у реки"), QStringLiteral("東京の夜景")}) {
        QStyleOptionViewItem option;
        option.initFrom(&m_view);
        option.font = m_view.font();
        option.fontMetrics = QFontMetrics(option.font);
        option.widget = &m_view;
        const int width = delegate->TextWidth(option, text);
        const QRect cell(0, 0, width, m_view.rowHeight(0));
        const QImage exact = Draw(text, width, false, Qt::LeftToRight).copy(cell);
        EXPECT_EQ(exact, Draw(text, width + 100, false, Qt::LeftToRight).copy(cell)) << text.toStdString();
        EXPECT_NE(Draw(text, width - 6, false, Qt::LeftToRight).copy(cell.adjusted(0, 0, -6, 0)),
                  exact.copy(cell.adjusted(0, 0, -6, 0)))
            << text.toStdString();
    }
}

// A delegate that drew cells before draws them as a new one does after the list's font, colours and the
// cells' states changed: nothing it keeps from cell to cell shows through.
TEST_F(PictureCellDelegateTest, DrawsAsANewDelegateAfterTheListChanged) {
    const QString text = QStringLiteral("Köln, Dom 2000-0001");
    Draw(text, 200, true, Qt::LeftToRight);
    Draw(text, 200, false, Qt::LeftToRight);
    QFont font = m_view.font();
    font.setPixelSize(19);
    m_view.setFont(font);
    QPalette palette = m_view.palette();
    palette.setColor(QPalette::Text, QColor(150, 20, 20));
    m_view.setPalette(palette);
    for (const bool selected : {false, true, false}) {
        const QImage used = Draw(text, 200, selected, Qt::LeftToRight);
        m_view.setItemDelegate(new CPictureCellDelegate(&m_view));
        EXPECT_EQ(used, Draw(text, 200, selected, Qt::LeftToRight)) << selected;
    }
}

}  // namespace
}  // namespace zv
