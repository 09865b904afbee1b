/*
 * Turns a look number into an application-wide style and palette. ApplyLookStyle sets the style
 * first, then picks the style's own palette or builds one with Tinted, and passes it through
 * MakeReadable before it reaches the application. MakeReadable measures text against its
 * background with Contrast and lets Against shift the colours that fall short. The colours given
 * per look are therefore starting points, and the ones shown can be darker or lighter.
 */
#include "Looks.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <cmath>

#include "CLookStyle.h"

namespace zv {

namespace {

// A palette tinted by base (window) and accent (highlight) colours.
QPalette Tinted(const QColor& window, const QColor& accent, bool dark) {
    // The constructor derives the remaining roles from this one colour, so a light look needs just
    // the highlight set.
    QPalette p(window);
    p.setColor(QPalette::Highlight, accent);
    p.setColor(QPalette::HighlightedText, Qt::white);
    if (dark) {
        p.setColor(QPalette::WindowText, QColor(230, 230, 230));
        p.setColor(QPalette::Text, QColor(230, 230, 230));
        p.setColor(QPalette::ButtonText, QColor(230, 230, 230));
        p.setColor(QPalette::Base, QColor(45, 45, 48));
        p.setColor(QPalette::AlternateBase, QColor(58, 58, 62));
        p.setColor(QPalette::Button, window.lighter(120));
        p.setColor(QPalette::ToolTipBase, QColor(45, 45, 48));
        p.setColor(QPalette::ToolTipText, QColor(230, 230, 230));
        // setColor without a group writes all groups, so the grey of disabled texts has to follow
        // the general text colours above or it would be overwritten.
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, QColor(130, 130, 130));
    }
    return p;
}

// Relative luminance as WCAG defines it: the channels are made linear, then weighted by the eye's
// sensitivity. Black gives 0, white 1.
double RelativeLuminance(const QColor& colour) {
    const auto channel = [](double value) {
        return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) +
           0.0722 * channel(colour.blueF());
}

// The WCAG contrast ratio, the same for either order of the colours. It runs from 1 for equal
// luminance to 21 for black on white: (1 + 0.05) / (0 + 0.05).
double Contrast(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour, made darker (or on dark backgrounds lighter) until it reaches the ratio against every
// background.
QColor Against(QColor colour, std::initializer_list<QColor> backgrounds, double ratio) {
    // The first background alone decides the direction, so the list must not be empty. Near
    // luminance 0.18 black and white contrast about equally: 1.05 / 0.23 is 4.57 for white, 0.23 /
    // 0.05 is 4.6 for black.
    const bool dark = RelativeLuminance(*backgrounds.begin()) < 0.18;
    // The limit ends the search when the ratio is out of reach; the colour of the last step is
    // returned then.
    for (int step = 0; step < 100; ++step) {
        bool enough = true;
        for (const QColor& background : backgrounds) enough = enough && Contrast(colour, background) >= ratio;
        if (enough) break;
        // Losing saturation lets a strong colour move on towards white once its value has reached
        // 1. The added 0.01 gets black started, which multiplying alone would leave at 0.
        colour = dark ? QColor::fromHsvF(colour.hsvHueF(), colour.hsvSaturationF() * 0.97F,
                                         std::min(1.0F, colour.valueF() * 1.04F + 0.01F))
                      : colour.darker(104);
    }
    return colour;
}

// Every text of the look meets 4.5:1 against its background, the link (drawn in the highlight colour) too,
// and disabled texts stay readable at 3:1.
void MakeReadable(QPalette& p) {
    const QColor window = p.color(QPalette::Window);
    const QColor base = p.color(QPalette::Base);
    const bool dark = RelativeLuminance(window) < 0.18;
    // The highlight serves as link text too, so it is measured like a text against both window and
    // base.
    const QColor highlight = Against(p.color(QPalette::Highlight), {window, base}, 4.5);
    p.setColor(QPalette::Highlight, highlight);
    // Against has made the highlight lighter in a dark look, so its text turns black there,
    // replacing the white set by Tinted.
    p.setColor(QPalette::HighlightedText, dark ? Qt::black : Qt::white);
    p.setColor(QPalette::Link, highlight);
    p.setColor(QPalette::LinkVisited, Against(p.color(QPalette::LinkVisited), {window, base}, 4.5));
    const std::pair<QPalette::ColorRole, QPalette::ColorRole> pairs[] = {
        {QPalette::WindowText, QPalette::Window},
        {QPalette::Text, QPalette::Base},
        {QPalette::ButtonText, QPalette::Button},
        {QPalette::ToolTipText, QPalette::ToolTipBase},
    };
    for (const auto& [text, background] : pairs) {
        p.setColor(QPalette::Active, text,
                   Against(p.color(QPalette::Active, text), {p.color(background)}, 4.5));
        // Copied after the active colour is adjusted, so texts keep their colour when the window
        // loses the focus.
        p.setColor(QPalette::Inactive, text, p.color(QPalette::Active, text));
        p.setColor(
            QPalette::Disabled, text,
            Against(p.color(QPalette::Disabled, text), {p.color(QPalette::Disabled, background)}, 3.0));
    }
    p.setColor(QPalette::PlaceholderText, Against(p.color(QPalette::PlaceholderText), {base}, 3.0));
}

}  // namespace

void ApplyLookStyle(int look) {
    const bool classic = look == 1;
    // create returns null for a style that is not available; the current style then stays.
    // QApplication takes ownership of the new CLookStyle.
    if (QStyle* style = QStyleFactory::create(classic ? QStringLiteral("Windows") : QStringLiteral("Fusion")))
        QApplication::setStyle(new CLookStyle(style));
    QPalette palette;
    switch (look) {
        case 1:
        case 3:
        case 11:
            // Asks the style set just above, so the palette has to be chosen after setStyle.
            palette = QApplication::style()->standardPalette();
            break;
        case 2:
            palette = Tinted(QColor(246, 246, 244), QColor(49, 106, 197), false);
            break;
        case 4:
            palette = Tinted(QColor(221, 232, 248), QColor(62, 109, 181), false);
            break;
        case 5:
            palette = Tinted(QColor(238, 237, 229), QColor(51, 94, 168), false);
            break;
        case 6:
            palette = Tinted(QColor(233, 236, 238), QColor(51, 153, 255), false);
            break;
        case 7:
            palette = Tinted(QColor(213, 228, 242), QColor(86, 137, 202), false);
            break;
        case 9:
            palette = Tinted(QColor(226, 229, 234), QColor(122, 140, 170), false);
            break;
        case 10:
            palette = Tinted(QColor(214, 238, 240), QColor(32, 150, 170), false);
            break;
        // Look 8 has no case of its own and lands here with the unknown numbers; this is the one
        // dark palette.
        default:
            palette = Tinted(QColor(60, 60, 64), QColor(62, 109, 181), true);
            break;
    }
    MakeReadable(palette);
    QApplication::setPalette(palette);
}

}  // namespace zv
