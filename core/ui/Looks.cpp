#include "Looks.h"
#include "CommandIds.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>
#include <array>

namespace zv {

namespace {

struct LookEntry {
    int look;
    int command;
};

constexpr std::array<LookEntry, 11> kLooks = {{{1, Cmd::LookWindows2000},
                                               {2, Cmd::LookOfficeXp},
                                               {3, Cmd::LookWindowsXp},
                                               {4, Cmd::LookOffice2003},
                                               {5, Cmd::LookVisualStudio2005},
                                               {6, Cmd::LookVisualStudio2008},
                                               {7, Cmd::LookBlue},
                                               {8, Cmd::LookBlack},
                                               {9, Cmd::LookSilver},
                                               {10, Cmd::LookAqua},
                                               {11, Cmd::LookWindows7}}};

// A palette tinted by base (window) and accent (highlight) colours.
QPalette Tinted(const QColor& window, const QColor& accent, bool dark) {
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
        for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, role, QColor(130, 130, 130));
    }
    return p;
}

}  // namespace

int LookForCommand(int commandId) {
    for (const LookEntry& e : kLooks)
        if (e.command == commandId) return e.look;
    return 6;
}

int CommandForLook(int look) {
    for (const LookEntry& e : kLooks)
        if (e.look == look) return e.command;
    return 0;
}

void ApplyLookStyle(int look) {
    const bool classic = look == 1;
    if (QStyle* style = QStyleFactory::create(classic ? QStringLiteral("Windows") : QStringLiteral("Fusion")))
        QApplication::setStyle(style);
    QPalette palette;
    switch (look) {
        case 1:
        case 3:
        case 11:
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
        default:
            palette = Tinted(QColor(60, 60, 64), QColor(62, 109, 181), true);
            break;
    }
    QApplication::setPalette(palette);
}

}  // namespace zv
