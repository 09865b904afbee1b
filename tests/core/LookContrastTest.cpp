#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QWidget>
#include <cmath>

#include "CURLLinkButton.h"
#include "LookScope.h"
#include "Looks.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

// The contrast ratio of two colours as the web content accessibility guidelines define it.
double Luminance(const QColor& c) {
    const auto linear = [](double v) {
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
}
double Ratio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The strongest contrast that a pixel of the area has with the background: what the eye finds of a frame,
// a mark or a text line.
double StrongestContrast(const QImage& image, const QRect& area, const QColor& background) {
    double best = 1.0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            best = std::max(best, Ratio(image.pixelColor(x, y), background));
    return best;
}

using test::LookScope;

TEST(LookContrast, EveryLookHasReadableTextsLinksAndMarks) {
    LookScope scope;
    struct Pair {
        const char* name;
        QPalette::ColorGroup group;
        QPalette::ColorRole text;
        QPalette::ColorRole background;
        double minimum;
    };
    const Pair pairs[] = {
        {"window text", QPalette::Active, QPalette::WindowText, QPalette::Window, 4.5},
        {"field text", QPalette::Active, QPalette::Text, QPalette::Base, 4.5},
        {"button text", QPalette::Active, QPalette::ButtonText, QPalette::Button, 4.5},
        {"marked text", QPalette::Active, QPalette::HighlightedText, QPalette::Highlight, 4.5},
        {"tool tip", QPalette::Active, QPalette::ToolTipText, QPalette::ToolTipBase, 4.5},
        {"link on window", QPalette::Active, QPalette::Link, QPalette::Window, 4.5},
        {"link in field", QPalette::Active, QPalette::Link, QPalette::Base, 4.5},
        {"inactive window text", QPalette::Inactive, QPalette::WindowText, QPalette::Window, 4.5},
        {"disabled window text", QPalette::Disabled, QPalette::WindowText, QPalette::Window, 3.0},
        {"disabled field text", QPalette::Disabled, QPalette::Text, QPalette::Base, 3.0},
        {"disabled button text", QPalette::Disabled, QPalette::ButtonText, QPalette::Button, 3.0},
    };
    for (int look = 1; look <= 11; ++look) {
        ApplyLookStyle(look);
        const QPalette palette = QApplication::palette();
        for (const Pair& pair : pairs) {
            EXPECT_GE(Ratio(palette.color(pair.group, pair.text), palette.color(pair.group, pair.background)),
                      pair.minimum)
                << "look " << look << ": " << pair.name;
        }

        // Drawn: the frames of unchecked boxes, the About box's link and a disabled label.
        QWidget host;
        auto* layout = new QVBoxLayout(&host);
        auto* box = new QCheckBox(QStringLiteral("Kästchen"));
        auto* radio = new QRadioButton(QStringLiteral("Knopf"));
        auto* link = new CURLLinkButton(QStringLiteral("www.example.org"));
        auto* disabled = new QLabel(QStringLiteral("Gesperrt"));
        disabled->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{box, radio, link, disabled}) layout->addWidget(w);
        host.resize(240, 160);
        host.show();
        QApplication::processEvents();
        const QImage shot = host.grab().toImage();
        const QColor window = palette.color(QPalette::Window);
        const auto indicator = [](QAbstractButton* button, QStyle::SubElement element) {
            QStyleOptionButton option;
            option.initFrom(button);
            return button->style()->subElementRect(element, &option, button).translated(button->pos());
        };
        EXPECT_GE(StrongestContrast(shot, indicator(box, QStyle::SE_CheckBoxIndicator), window), 3.0)
            << "look " << look << ": check box";
        EXPECT_GE(StrongestContrast(shot, indicator(radio, QStyle::SE_RadioButtonIndicator), window), 3.0)
            << "look " << look << ": radio button";
        EXPECT_GE(StrongestContrast(shot, link->geometry(), window), 4.5) << "look " << look << ": link";
        EXPECT_GE(StrongestContrast(shot, disabled->geometry(), window), 3.0)
            << "look " << look << ": disabled";
        test::SaveScreenshot(&host, QStringLiteral("Look%1").arg(look));
    }
}

}  // namespace
}  // namespace zv
