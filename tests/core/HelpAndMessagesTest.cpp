/*
 * Pins fixed numbers that other code relies on: which help page belongs to a topic, the values of
 * user messages, and the layout of the packed image parameter. It also follows a help request to
 * its end, which is a launch of the page, a message box or nothing. Scripted services record
 * launches and boxes instead of performing them.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "HelpTopics.h"
#include "ScriptedServices.h"
#include "TestEnvironment.h"
#include "TestFiles.h"
#include "UserMessages.h"

namespace zv {
namespace {

TEST(HelpTopics, MapHasItsPagesAndGaps) {
    int mapped = 0;
    // The total catches a page added or lost at a topic that the samples below do not touch.
    for (int topic = 0; topic < 200; ++topic)
        if (!HelpPageForTopic(topic).isEmpty()) ++mapped;
    EXPECT_EQ(mapped, 110);
    struct Case {
        int topic;
        const char* page;
    } cases[] = {{1, "win_bild.html"},
                 {2, "win_bild_over.html"},
                 {10, "win_report_field.html"},
                 {43, "support.html"},
                 {44, "help_about.html"},
                 {69, "win_export_step1.html"},
                 {73, "win_export_step1.html"},
                 {74, "win_image_copy.html"},
                 {75, "win_image_copy.html"},
                 {76, "win_html_step1.html"},
                 {85, "win_html_step1.html"},
                 {99, "win_navigator.html"},
                 {107, "win_bild_row.html"},
                 {113, "win_keywordtree_item_type.html"},
                 {123, "win_backup_restore.html"}};
    // Several topics may share a page, as 69 and 73 do, so a page name does not lead back to one
    // topic.
    for (const Case& c : cases) EXPECT_EQ(HelpPageForTopic(c.topic), QString::fromUtf8(c.page)) << c.topic;
    // Gaps, zero, negative and far too large topics give an empty name, not the page of a
    // neighbour.
    for (int gap : {0, 9, 11, 12, 13, 14, 19, 39, 42, 108, 109, 110, 111, 112, 124, 10000, -1})
        EXPECT_TRUE(HelpPageForTopic(gap).isEmpty()) << gap;
}

TEST(HelpTopics, OpensInstalledPagesAndTellsAboutMissingOnes) {
    test::CScriptedServices services;
    const QString program = test::MakeTempFolder(QStringLiteral("program"));
    test::WriteFile(program + QStringLiteral("/help/support.html"), "<html/>");
    test::WriteFile(program + QStringLiteral("/help/index.html"), "<html/>");

    EXPECT_TRUE(ShowHelpTopic(program, 43));
    EXPECT_TRUE(ShowHelpTopic(program, 39));  // no page of its own: the start page
    // Like 39 this topic has no page, yet it does not fall back to the start page: nothing is
    // launched and no box appears.
    EXPECT_FALSE(ShowHelpTopic(program, 10000));
    ASSERT_EQ(services.launcher.Calls().size(), 2u);
    EXPECT_EQ(services.launcher.Calls()[0].arguments,
              QStringList{program + QStringLiteral("/help/support.html")});
    EXPECT_EQ(services.launcher.Calls()[1].arguments,
              QStringList{program + QStringLiteral("/help/index.html")});
    EXPECT_TRUE(services.messageBoxes.ShownBoxes().empty());

    // Topic 1 maps to win_bild.html, which was not written to the help folder. The result is a box
    // naming that file, and the launch count stays at 2.
    EXPECT_FALSE(ShowHelpTopic(program, 1));
    ASSERT_EQ(services.messageBoxes.ShownBoxes().size(), 1u);
    EXPECT_TRUE(services.messageBoxes.ShownBoxes()[0].text.contains(QStringLiteral("win_bild.html")));
    EXPECT_EQ(services.launcher.Calls().size(), 2u);
}

// The expected values are literals, so inserting a message in the middle and shifting the later
// ones fails here.
TEST(UserMessages, NumbersOfTheTable) {
    struct Case {
        int message;
        int number;
    } cases[] = {{UM_OPEN_PICTURE_WINDOW, 0x401},
                 {UM_PICTURE_WINDOW_CLOSED, 0x402},
                 {UM_KEYWORD_ADDED_ALL, 0x41A},
                 {UM_SHOW_SEARCH_RESULT, 0x41F},
                 {UM_SHOW_HELP, 0x42B},
                 {UM_SHOW_PICTURE_IMAGE, 0x433},
                 {UM_QUERY_FOLDER_SELECTED, 0x43E},
                 {UM_QUERY_SAVE_PICTURE, 0x442},
                 {UM_LIGHT_TABLE_CLOSED, 0x451},
                 {UM_ROTATE_FLIP, 0x455},
                 {UM_SHOW_NAVIGATOR, 0x464},
                 {UM_NAV_NEXT, 0x478},
                 {UM_NAV_BY_NUMBER, 0x47E},
                 {UM_LIST_HEADER_RCLICK, 0x47F},
                 {UM_PRINT_KEYWORD_LIST, 0x480},
                 {UM_TREE_DROP_DONE, 0x7E8}};
    for (const Case& c : cases) EXPECT_EQ(c.message, c.number);
}

TEST(UserMessages, ImageParameterPacking) {
    struct Case {
        std::int64_t lParam;
        int turns, mirror, source;
    } cases[] = {
        {0x10101, 1, 1, 1}, {0x00003, 3, 0, 0}, {0x10000, 0, 0, 1}, {0x00102, 2, 1, 0}, {-1, -1, -1, 0},
    };
    for (const Case& c : cases) {
        // Turns sit in the lowest byte, mirror in the next and source above them: 0x00102 is 2
        // turns plus mirror 1 times 256. The value -1 is special and yields -1 for turns and
        // mirror with source 0, meaning that the stored orientation applies.
        const CShownImageParams p = CShownImageParams::Unpack(c.lParam);
        EXPECT_EQ(p.turns, c.turns) << c.lParam;
        EXPECT_EQ(p.mirror, c.mirror) << c.lParam;
        EXPECT_EQ(p.source, c.source) << c.lParam;
        // Only the non-negative values are packed again, since -1 is a marker and not a
        // combination of the three parts.
        if (c.lParam >= 0) {
            EXPECT_EQ(CShownImageParams::Pack(c.turns, c.mirror, c.source), c.lParam);
        }
    }
    EXPECT_TRUE(CShownImageParams::Unpack(-1).UsesStoredOrientation());
}

}  // namespace
}  // namespace zv
