/*
 * Checks that text, links and control marks stand out from their backgrounds in each look numbered
 * 1 to 11. Every pass applies a look, compares colour pairs from the resulting application
 * palette, then draws a few real widgets and measures the picture. The second half is needed
 * because a style may paint frames and links in colours that the palette does not reveal. Both
 * halves share the palette read at the start of the pass.
 */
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

#include "CURLLinkButton.h"
#include "ContrastChecks.h"
#include "LookScope.h"
#include "Looks.h"
#include "TestEnvironment.h"

namespace zv {
namespace {

using test::ContrastRatio;
using test::LookScope;
using test::StrongestContrast;

TEST(LookContrast, EveryLookHasReadableTextsLinksAndMarks) {
    LookScope scope;
    struct Pair {
        const char* name;
        QPalette::ColorGroup group;
        QPalette::ColorRole text;
        QPalette::ColorRole background;
        double minimum;
    };
    // Enabled text must reach 4.5, in inactive windows too; disabled text needs only 3.0, so it
    // may look fainter but must stay legible.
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
        // Read after the look is applied, since a copy taken earlier would still hold the previous
        // look's colours.
        const QPalette palette = QApplication::palette();
        for (const Pair& pair : pairs) {
            EXPECT_GE(ContrastRatio(palette.color(pair.group, pair.text),
                                    palette.color(pair.group, pair.background)),
                      pair.minimum)
                << "look " << look << ": " << pair.name;
        }

        // Drawn: the frames of unchecked boxes, the About box's link and a disabled label.
        QWidget host;
        // The layout belongs to the host, so the widgets added to it become the host's children
        // and are deleted with it at the end of each pass.
        auto* layout = new QVBoxLayout(&host);
        auto* box = new QCheckBox(QStringLiteral("Kästchen"));
        auto* radio = new QRadioButton(QStringLiteral("Knopf"));
        auto* link = new CURLLinkButton(QStringLiteral("www.example.org"));
        auto* disabled = new QLabel(QStringLiteral("Gesperrt"));
        disabled->setEnabled(false);
        for (QWidget* w : std::initializer_list<QWidget*>{box, radio, link, disabled}) layout->addWidget(w);
        host.resize(240, 160);
        host.show();
        // Lets pending show and layout events run first, so that the positions read below match
        // the grabbed picture.
        QApplication::processEvents();
        const QImage shot = host.grab().toImage();
        const QColor window = palette.color(QPalette::Window);
        // The style gives the mark's rectangle in the button's own coordinates, while the picture
        // uses the host's. Shifting by the button's position joins the two: a mark at (2, 3) in a
        // button at (9, 40) is searched at (11, 43).
        const auto indicator = [](QAbstractButton* button, QStyle::SubElement element) {
            QStyleOptionButton option;
            option.initFrom(button);
            return button->style()->subElementRect(element, &option, button).translated(button->pos());
        };
        EXPECT_GE(StrongestContrast(shot, indicator(box, QStyle::SE_CheckBoxIndicator), window), 3.0)
            << "look " << look << ": check box";
        EXPECT_GE(StrongestContrast(shot, indicator(radio, QStyle::SE_RadioButtonIndicator), window), 3.0)
            << "look " << look << ": radio button";
        // The link is text and has to meet the text limit of 4.5, unlike the box and radio frames
        // with 3.0.
        EXPECT_GE(StrongestContrast(shot, link->geometry(), window), 4.5) << "look " << look << ": link";
        EXPECT_GE(StrongestContrast(shot, disabled->geometry(), window), 3.0)
            << "look " << look << ": disabled";
        test::SaveScreenshot(&host, QStringLiteral("Look%1").arg(look));
    }
}

}  // namespace
}  // namespace zv
