/*
 * Checks the viewer's small free functions, which turn plain values into a cell text, a help page,
 * a command number, a list row, a picture path or an image code. Each test passes values straight
 * in and compares what comes back, so no frame or loaded archive is needed. The longer ones walk a
 * table of cases and stream the input or a label, which names the failing row. No state passes
 * between the tests, and inputs outside a function's range are checked beside the ordinary ones
 * because callers get a fixed answer for them.
 */
#include <gtest/gtest.h>

#include "CellTexts.h"
#include "FrameCommands.h"
#include "ImagePaths.h"
#include "ViewerCommandIds.h"

namespace zv::viewer {
namespace {

TEST(ViewerCells, TextsFollowTheFieldRules) {
    EXPECT_EQ(DateCellText(100), QString());
    // Dates are day counts with 1 January 1900 as day 0: day 90 is 1 April, so 101 is 12 April.
    // The day before, 100, still gives an empty cell.
    EXPECT_EQ(DateCellText(101), QStringLiteral("12.04.1900"));
    EXPECT_EQ(DateCellText(45000), QStringLiteral("17.03.2023"));
    EXPECT_EQ(DateCellText(-5), QString());
    EXPECT_EQ(DateCellText(99999999), QString());  // beyond the calendar: no "00.00.0"
    EXPECT_EQ(TimeCellText(-1), QString());
    EXPECT_EQ(TimeCellText(0), QStringLiteral("00:00"));
    // The value is in seconds and the rest below a minute is dropped: 3725 is 1 h, 2 min and 5 s.
    // Zero is a real time, midnight, so only a negative value leaves the cell empty here.
    EXPECT_EQ(TimeCellText(3725), QStringLiteral("01:02"));
    // One negative side is enough to empty the whole cell; half a size is not shown.
    EXPECT_EQ(SizeCellText(-1, 768), QString());
    EXPECT_EQ(SizeCellText(1024, -1), QString());
    EXPECT_EQ(SizeCellText(1024, 768), QStringLiteral("1024 x 768"));
    EXPECT_EQ(DescriptionCellText(QStringLiteral("Hafen\r\nAbend")), QStringLiteral("Hafen Abend"));
    // Each "\r\n" pair turns into one space, so two pairs in a row leave two spaces, while a lone
    // "\n" stays as it is.
    EXPECT_EQ(DescriptionCellText(QStringLiteral("a\r\n\r\nb\nc")), QStringLiteral("a  b\nc"));
}

TEST(ViewerFrameCommands, HelpTopicsOpenTheViewersPages) {
    // Topics 1 to 9 have pages of their own. The numbers around them, 0 and 10 up to 9999, fall
    // back to the introduction, and from 10000 on the answer is empty, so both sides of that limit
    // are listed.
    const struct {
        int topic;
        const char* page;
    } cases[] = {
        {1, "content.html"},
        {2, "bild_liste.html"},
        {3, "bild.html"},
        {4, "bild_prop.html"},
        {5, "bild_search.html"},
        {6, "order.html"},
        {7, "support.html"},
        {8, "dia_option_image.html"},
        {9, "dia_option_column.html"},
        {0, "einfuehrung.html"},
        {10, "einfuehrung.html"},
        {9999, "einfuehrung.html"},
        {10000, ""},
        {12345, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(HelpPageOfTopic(c.topic), QLatin1String(c.page)) << c.topic;
    EXPECT_EQ(HelpPageOfCommand(Cmd::HelpContents), QStringLiteral("einfuehrung.html"));
    EXPECT_EQ(HelpPageOfCommand(Cmd::HelpOrder), QStringLiteral("order.html"));
    EXPECT_EQ(HelpPageOfCommand(Cmd::HelpSupport), QStringLiteral("support.html"));
    EXPECT_EQ(HelpPageOfCommand(Cmd::AppAbout), QString());
}

TEST(ViewerFrameCommands, LookCommandsMapToLookNumbersAndBack) {
    EXPECT_EQ(Cmd::LookWindows2000, 32801);
    EXPECT_EQ(Cmd::LookWindows7, 32811);
    // A look number is the command's distance from 32800, so 32803 is look 3. Commands and looks
    // must stay consecutive for both directions to agree.
    for (int look = 1; look <= 11; ++look) {
        EXPECT_EQ(LookOfCommand(32800 + look), look);
        EXPECT_EQ(CommandOfLook(look), 32800 + look);
    }
    EXPECT_EQ(LookOfCommand(Cmd::LookBlack), 8);
    // The two directions fail differently: a command just outside 32801 to 32811 yields look 6, a
    // usable number, while a look outside 1 to 11 yields command 0.
    EXPECT_EQ(LookOfCommand(32800), 6);
    EXPECT_EQ(LookOfCommand(32812), 6);
    EXPECT_EQ(LookOfCommand(0), 6);
    EXPECT_EQ(CommandOfLook(0), 0);
    EXPECT_EQ(CommandOfLook(12), 0);
}

TEST(ViewerFrameCommands, NavigationStaysInsideTheList) {
    // The target is the current row plus the step, held between 0 and count - 1: ten back from 5
    // would be -5 and gives 0, ten forward from 15 would be 25 and gives 19. Without a current row
    // the count starts at -1, so ten forward lands on row 9. The answer -1 means that there is no
    // row to go to.
    const struct {
        int command;
        int current;
        int count;
        int row;
    } cases[] = {
        {Cmd::FirstPicture, 5, 20, 0},
        {Cmd::LastPicture, 5, 20, 19},
        {Cmd::OneForward, 5, 20, 6},
        {Cmd::OneBack, 5, 20, 4},
        {Cmd::TenForward, 5, 20, 15},
        {Cmd::TenBack, 5, 20, 0},
        {Cmd::TenBack, 15, 20, 5},
        {Cmd::TenForward, 15, 20, 19},
        {Cmd::OneForward, 19, 20, 19},
        {Cmd::OneBack, 0, 20, 0},
        // no current row
        {Cmd::OneForward, -1, 20, 0},
        {Cmd::TenForward, -1, 20, 9},
        {Cmd::TenForward, -1, 4, 3},
        {Cmd::OneBack, -1, 20, 0},
        {Cmd::LastPicture, -1, 20, 19},
        // empty list, other command
        {Cmd::FirstPicture, -1, 0, -1},
        {Cmd::LastPicture, -1, 0, -1},
        {Cmd::OneForward, -1, 0, -1},
        {Cmd::AppAbout, 3, 20, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NavigationTarget(c.command, c.current, c.count), c.row)
            << c.command << " from " << c.current << " of " << c.count;
}

TEST(ViewerImage, PathsFollowTheExportModeAndPictureKind) {
    // Folders and the number 42 are the same in every case, so the expected path shows which field
    // it was built from. By default the medium counts as not found.
    const auto source = [](int mode, int imageType, const char* file, bool mediumFound = false,
                           const char* medium = "") {
        CImageSource s;
        s.mode = mode;
        s.imageType = imageType;
        s.viewerFolder = QStringLiteral("/media/cd");
        s.thumbnailFolder = QStringLiteral("/srv/thumbs");
        s.pictureFile = QString::fromUtf8(file);
        s.pictureNr = 42;
        s.mediumFound = mediumFound;
        s.mediumPath = QString::fromUtf8(medium);
        return s;
    };
    // Mode 0 puts the bare file name below "pics" in the viewer's folder, and a name that comes
    // down to ".." gives no path. Mode 1 takes the thumbnail by picture number for kind 32791;
    // other kinds join the medium's path and the file, with backslashes turned and no doubled
    // slash. If the medium is not found, the stored file name is used alone.
    const struct {
        const char* what;
        CImageSource source;
        const char* path;
    } cases[] = {
        {"CD-ROM", source(0, 32790, "img_0001.jpg"), "/media/cd/pics/img_0001.jpg"},
        {"CD-ROM ignores the picture kind", source(0, 32791, "img_0001.jpg"), "/media/cd/pics/img_0001.jpg"},
        {"CD-ROM keeps the name only", source(0, 32790, "..\\..\\etc\\passwd.jpg"),
         "/media/cd/pics/passwd.jpg"},
        {"CD-ROM without a name", source(0, 32790, "sub/.."), ""},
        {"LAN preview", source(1, 32791, "2023/a.jpg"), "/srv/thumbs/42.jpg"},
        {"LAN detail below the medium", source(1, 32790, "2023\\a.jpg", true, "/mnt/archiv"),
         "/mnt/archiv/2023/a.jpg"},
        {"LAN detail, Windows medium path", source(1, 32790, "a.jpg", true, "X:\\BILDER\\"),
         "X:/BILDER/a.jpg"},
        {"LAN, other picture kind", source(1, 5, "a.jpg", true, "/mnt/archiv"), "/mnt/archiv/a.jpg"},
        {"LAN, missing medium", source(1, 32790, "/mnt/other/b.jpg"), "/mnt/other/b.jpg"},
        {"another mode", source(2, 32790, "a.jpg"), ""},
        {"no mode read", source(-1, 32790, "a.jpg"), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ImagePathOf(c.source), QString::fromUtf8(c.path)) << c.what;
}

TEST(ViewerImage, FormatCodesByExtension) {
    // The text after the last dot decides, in either letter case: "b.tar.jpg" counts as jpg. A dot
    // in a folder name does not count, as "/x.y/file" shows, and an unknown or absent extension
    // gives 0. Several spellings may share a code, such as jpg and jpeg.
    const struct {
        const char* path;
        int code;
    } cases[] = {
        {"a.arw", 1},  {"a.bmp", 2},       {"a.cr2", 3},     {"a.crw", 4},  {"a.dng", 5},      {"a.exr", 6},
        {"a.gif", 7},  {"a.ico", 9},       {"a.j2k", 10},    {"a.jp2", 11}, {"a.jpg", 12},     {"a.JPEG", 12},
        {"a.nef", 13}, {"a.pmb", 14},      {"a.pbm", 14},    {"a.pdf", 0},  {"a.png", 18},     {"a.pnm", 19},
        {"a.psd", 20}, {"a.rw2", 21},      {"a.tga", 22},    {"a.TIF", 23}, {"a.tiff", 23},    {"a.xmp", 26},
        {"a.raw", 0},  {"noextension", 0}, {"/x.y/file", 0}, {"a.", 0},     {"b.tar.jpg", 12}, {"", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(GetImageFormatCode(QString::fromUtf8(c.path)), c.code) << c.path;
}

TEST(ViewerImage, RotateFlipCodes) {
    // The code is twice the rotation plus 1 for any flip other than 0: rotation 2 with flip 5
    // gives 2 * 2 + 1 = 5. A rotation outside 0 to 3 gives 0 and drops the flip too.
    const struct {
        int rotation;
        int flip;
        int code;
    } cases[] = {
        {0, 0, 0}, {0, 1, 1}, {1, 0, 2}, {1, 1, 3}, {2, 0, 4},  {2, 5, 5},
        {3, 0, 6}, {3, 1, 7}, {4, 0, 0}, {4, 1, 0}, {-1, 1, 0}, {5, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RotateFlipCode(c.rotation, c.flip), c.code) << c.rotation << "/" << c.flip;
}

}  // namespace
}  // namespace zv::viewer
