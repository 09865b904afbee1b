#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>
#include <memory>
#include <vector>

#include "CPanelImageCache.h"
#include "LookScope.h"
#include "Looks.h"

namespace zv {
namespace {

using test::LookScope;

// A window whose background is striped, so that the pixels beneath each line edit differ.
class StripedWindow : public QWidget {
  public:
    int phase = 0;

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (int x = -phase; x < width(); x += 6)
            painter.fillRect(QRect(x, 0, 3, height()), palette().color(QPalette::Mid));
    }
};

// The line edits of a window in the states the program shows them in.
struct Fields {
    StripedWindow window;
    std::vector<QLineEdit*> edits;
    QLineEdit* focused = nullptr;

    Fields() {
        window.resize(260, 170);
        const auto add = [this](const QString& text, const QRect& place) {
            auto* edit = new QLineEdit(text, &window);
            edit->setGeometry(place);
            edits.push_back(edit);
            return edit;
        };
        add(QStringLiteral("B-0001"), QRect(3, 2, 127, 19));
        add(QString(), QRect(140, 2, 70, 19));
        add(QStringLiteral("gesperrt"), QRect(4, 27, 127, 19))->setEnabled(false);
        add(QStringLiteral("nur lesen"), QRect(141, 28, 110, 21))->setReadOnly(true);
        add(QStringLiteral("rechts nach links"), QRect(5, 55, 200, 19))->setLayoutDirection(Qt::RightToLeft);
        add(QStringLiteral("ohne Rahmen"), QRect(7, 80, 120, 19))->setFrame(false);
        focused = add(QStringLiteral("Fokus"), QRect(9, 105, 127, 19));
        add(QStringLiteral("Ort"), QRect(2, 140, 250, 25));
    }
};

QImage Drawn(Fields& fields, QStyle* style) {
    fields.window.setStyle(style);
    for (QLineEdit* edit : fields.edits) edit->setStyle(style);
    return fields.window.grab().toImage();
}

QImage DrawnAtTwice(Fields& fields, QStyle* style) {
    fields.window.setStyle(style);
    for (QLineEdit* edit : fields.edits) edit->setStyle(style);
    QImage image(fields.window.size() * 2, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    fields.window.render(&image);
    return image;
}

// A panel in one of the states the cache tells apart, drawn at a place over a background colour.
struct PanelCase {
    const char* name;
    QStyle::State state;
    Qt::LayoutDirection direction;
    QSize size;
    QPoint place;
    QColor beneath;
};

QImage Canvas(const PanelCase& panel) {
    QImage image(160, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::darkCyan);
    QPainter painter(&image);
    painter.fillRect(QRect(panel.place, panel.size).adjusted(-2, -2, 2, 2), panel.beneath);
    return image;
}

QStyleOptionFrame PanelOption(const PanelCase& panel, const QPalette& palette) {
    QStyleOptionFrame option;
    option.rect = QRect(QPoint(), panel.size);
    option.state = panel.state;
    option.direction = panel.direction;
    option.palette = palette;
    // As a widget's option has it.
    option.palette.setCurrentColorGroup(!(panel.state & QStyle::State_Enabled) ? QPalette::Disabled
                                        : panel.state & QStyle::State_Active   ? QPalette::Active
                                                                               : QPalette::Inactive);
    option.lineWidth = 1;
    return option;
}

// Panels copied from the cache are the style's own drawing in each state, size and background, drawn
// once and then copied, however they follow each other.
TEST(LineEditPanel, CopiedPanelsAreTheStylesDrawing) {
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    const QColor window = QColor(239, 239, 239);
    const std::vector<PanelCase> cases = {
        {"plain", on, Qt::LeftToRight, {127, 19}, {3, 2}, window},
        {"focus", on | QStyle::State_HasFocus, Qt::LeftToRight, {127, 19}, {3, 2}, window},
        {"hover", on | QStyle::State_MouseOver, Qt::LeftToRight, {127, 19}, {3, 2}, window},
        {"disabled", QStyle::State_Active, Qt::LeftToRight, {127, 19}, {3, 2}, window},
        {"read-only", on | QStyle::State_ReadOnly, Qt::LeftToRight, {127, 19}, {3, 2}, window},
        {"inactive", QStyle::State_Enabled, Qt::LeftToRight, {127, 19}, {3, 2}, window},
        {"right to left", on | QStyle::State_HasFocus, Qt::RightToLeft, {127, 19}, {3, 2}, window},
        {"elsewhere", on, Qt::LeftToRight, {127, 19}, {20, 31}, window},
        {"other background", on, Qt::LeftToRight, {127, 19}, {3, 2}, QColor(40, 40, 44)},
        {"wider", on, Qt::LeftToRight, {150, 25}, {5, 30}, window},
    };
    for (const char* styleName : {"Fusion", "Windows"}) {
        const std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_TRUE(style);
        const QPalette palette = style->standardPalette();
        CPanelImageCache cache;
        for (int round = 0; round < 2; ++round) {
            for (const PanelCase& panel : cases) {
                SCOPED_TRACE(std::string(styleName) + " " + panel.name + (round ? " copied" : " drawn"));
                const QStyleOptionFrame option = PanelOption(panel, palette);
                const auto draw = [&](QPainter* painter) {
                    style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, painter);
                };
                QImage expected = Canvas(panel);
                {
                    QPainter painter(&expected);
                    painter.translate(panel.place);
                    draw(&painter);
                }
                QImage cached = Canvas(panel);
                {
                    QPainter painter(&cached);
                    painter.translate(panel.place);
                    cache.Draw(QStyle::PE_PanelLineEdit, option, &painter, draw);
                }
                EXPECT_EQ(cached, expected);
            }
        }
    }
}

// A style whose line-edit panel is not the same along its middle: a mark at a third of its width.
class MarkedPanelStyle : public QProxyStyle {
  public:
    explicit MarkedPanelStyle(QStyle* base) : QProxyStyle(base) {}
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_PanelLineEdit)
            painter->fillRect(QRect(option->rect.width() / 3, 2, 2, 2), option->palette.text());
    }
};

// Panels of many widths in one state, some over another background and one under a mark in its middle,
// drawn through one cache one after the other and again: each is the style's own drawing, whether it was
// drawn, stretched from a panel of another width or copied.
TEST(LineEditPanel, PanelsOfOtherWidthsAreTheStylesDrawing) {
    struct WidthCase {
        int width;
        QColor beneath;
        QPoint mark;  // of a dot under the panel (none when negative), which a stretch from a panel
                      // without it cannot carry: under its see-through middle or its round corner
    };
    const QColor window = QColor(239, 239, 239);
    const QColor other = QColor(40, 40, 44);
    const QPoint none(-1, -1);
    const std::vector<WidthCase> widths = {{127, window, none},   {70, window, none},   {64, window, none},
                                           {593, window, none},   {17, window, none},   {16, window, none},
                                           {9, window, none},     {131, other, none},   {105, other, none},
                                           {73, window, {36, 9}}, {85, window, {0, 0}}, {231, window, none}};
    const QStyle::State on = QStyle::State_Enabled | QStyle::State_Active;
    for (const char* styleName : {"Fusion", "Windows", "Marked"}) {
        const bool marked = std::string(styleName) == "Marked";
        const std::unique_ptr<QStyle> style(
            marked ? new MarkedPanelStyle(QStyleFactory::create(QStringLiteral("Fusion")))
                   : QStyleFactory::create(QString::fromLatin1(styleName)));
        ASSERT_TRUE(style);
        // A see-through base shows what lies beneath the panel's middle.
        QPalette seeThrough = style->standardPalette();
        seeThrough.setColor(QPalette::Base, QColor(255, 255, 255, 128));
        for (const QPalette& palette : {style->standardPalette(), seeThrough}) {
            for (const QStyle::State state :
                 {on, QStyle::State(QStyle::State_Active), on | QStyle::State_HasFocus}) {
                CPanelImageCache cache;
                for (int round = 0; round < 2; ++round) {
                    for (const WidthCase& width : widths) {
                        SCOPED_TRACE(std::string(styleName) + " state " + std::to_string(state) + " width " +
                                     std::to_string(width.width) + (round ? " again" : ""));
                        const PanelCase panel{"",     state,        Qt::LeftToRight, {width.width, 19},
                                              {4, 3}, width.beneath};
                        const QStyleOptionFrame option = PanelOption(panel, palette);
                        const auto draw = [&](QPainter* painter) {
                            style->drawPrimitive(QStyle::PE_PanelLineEdit, &option, painter);
                        };
                        QImage canvas(width.width + 12, 26, QImage::Format_ARGB32_Premultiplied);
                        canvas.fill(Qt::darkCyan);
                        {
                            QPainter painter(&canvas);
                            painter.fillRect(QRect(panel.place, panel.size).adjusted(-2, -2, 2, 2),
                                             panel.beneath);
                            if (width.mark.x() >= 0)
                                painter.fillRect(QRect(panel.place + width.mark, QSize(1, 1)), Qt::red);
                        }
                        QImage expected = canvas;
                        {
                            QPainter painter(&expected);
                            painter.translate(panel.place);
                            draw(&painter);
                        }
                        QPainter painter(&canvas);
                        painter.translate(panel.place);
                        cache.Draw(QStyle::PE_PanelLineEdit, option, &painter, draw);
                        painter.end();
                        EXPECT_EQ(canvas, expected);
                    }
                }
            }
        }
    }
}

// Every look draws its line edits exactly as its base style does: in each state, over any background, at a
// double scale, and again when the same panels are drawn a second time.
TEST(LineEditPanel, EveryLookDrawsLineEditsAsItsBaseStyle) {
    LookScope scope;
    for (const int look : {1, 2, 8, 11}) {
        SCOPED_TRACE(look);
        ApplyLookStyle(look);
        QStyle* lookStyle = QApplication::style();
        const auto* proxy = qobject_cast<const QProxyStyle*>(lookStyle);
        ASSERT_TRUE(proxy);
        const std::unique_ptr<QStyle> base(QStyleFactory::create(proxy->baseStyle()->name()));
        ASSERT_TRUE(base);

        Fields fields;
        fields.window.show();
        fields.window.activateWindow();
        QApplication::setActiveWindow(&fields.window);
        fields.focused->setFocus();
        QApplication::processEvents();
        ASSERT_TRUE(fields.focused->hasFocus());

        for (const int phase : {0, 2}) {
            SCOPED_TRACE(phase);
            fields.window.phase = phase;
            const QImage expected = Drawn(fields, base.get());
            EXPECT_EQ(Drawn(fields, lookStyle), expected);
            EXPECT_EQ(Drawn(fields, lookStyle), expected);
        }
        const QImage expected = DrawnAtTwice(fields, base.get());
        EXPECT_EQ(DrawnAtTwice(fields, lookStyle), expected);
    }
}

}  // namespace
}  // namespace zv
