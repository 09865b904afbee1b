/*
 * Maps command numbers to looks, help pages and list rows, and looks back to commands. The
 * functions keep no state and touch no window: each works from its arguments alone and answers
 * unknown input with a fixed value.
 */
#include "FrameCommands.h"

#include <algorithm>

#include "ViewerCommandIds.h"

namespace zv::viewer {

namespace {
constexpr int kFirstLookCommand = Cmd::LookWindows2000;
constexpr int kLastLookCommand = Cmd::LookWindows7;
// The count comes from the first and last command, so the look commands must stay consecutive for
// the arithmetic below to hold.
constexpr int kLooks = kLastLookCommand - kFirstLookCommand + 1;
constexpr int kOtherCommandLook = 6;
constexpr int kFirstIgnoredTopic = 10000;
}  // namespace

int LookOfCommand(int command) {
    // The result stays within 1 to 11 for any input; 32803, for example, gives 32803 - 32801 + 1 =
    // 3.
    if (command < kFirstLookCommand || command > kLastLookCommand) return kOtherCommandLook;
    return command - kFirstLookCommand + 1;
}

int CommandOfLook(int look) {
    if (look < 1 || look > kLooks) return 0;
    return kFirstLookCommand + look - 1;
}

QString HelpPageOfTopic(int topic) {
    // This must come before the switch, whose default would otherwise open the introduction for
    // these topics too. Topic 0 and negative topics do reach that default.
    if (topic >= kFirstIgnoredTopic) return {};
    switch (topic) {
        case 1:
            return QStringLiteral("content.html");
        case 2:
            return QStringLiteral("bild_liste.html");
        case 3:
            return QStringLiteral("bild.html");
        case 4:
            return QStringLiteral("bild_prop.html");
        case 5:
            return QStringLiteral("bild_search.html");
        case 6:
            return QStringLiteral("order.html");
        case 7:
            return QStringLiteral("support.html");
        case 8:
            return QStringLiteral("dia_option_image.html");
        case 9:
            return QStringLiteral("dia_option_column.html");
        default:
            return QStringLiteral("einfuehrung.html");
    }
}

QString HelpPageOfCommand(int command) {
    switch (command) {
        case Cmd::HelpContents:
            return QStringLiteral("einfuehrung.html");
        case Cmd::HelpOrder:
            return QStringLiteral("order.html");
        case Cmd::HelpSupport:
            return QStringLiteral("support.html");
        default:
            return {};
    }
}

int NavigationTarget(int command, int current, int count) {
    // Without this an empty list would give row 0 for the first picture, a row that does not
    // exist.
    if (count <= 0) return -1;
    const int last = count - 1;
    switch (command) {
        case Cmd::FirstPicture:
            return 0;
        case Cmd::TenBack:
            // Steps stop at the ends of the list instead of wrapping round: from row 4, ten back
            // gives 0.
            return std::max(current - 10, 0);
        case Cmd::OneBack:
            return std::max(current - 1, 0);
        case Cmd::OneForward:
            // With no current row (-1), one forward gives row 0.
            return std::min(current + 1, last);
        case Cmd::TenForward:
            // From row 20 of 25, ten forward gives min(30, 24) = 24; from no row it gives 9 in a
            // list that long.
            return std::min(current + 10, last);
        case Cmd::LastPicture:
            return last;
        default:
            return -1;
    }
}

}  // namespace zv::viewer
