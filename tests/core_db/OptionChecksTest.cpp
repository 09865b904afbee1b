/*
 * Tests the input checks behind the option pages as plain functions, without opening a dialog.
 * Each check returns a message number and, for the number fields, the control to focus; valid
 * numbers go out through a pointer. The tables hold values at the limits and just beyond them,
 * together with text that is no number. The last test covers the rule for when changed thumbnail
 * settings call for a notice.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "OptionPageChecks.h"
#include "TestFiles.h"

namespace zv {
namespace {

TEST(PictureNumberLengthCheck, AcceptsFiveToTwentyWithBlanksAroundAndRefusesTheRest) {
    struct Case {
        const char* text;
        bool passes;
        int length;
    };
    // The limits 5 and 20 pass while 4 and 21 fail. A sign is refused even for +7, which would lie
    // in the range, and 99999999999 does not fit into an int. Blanks around the number are
    // ignored.
    const Case cases[] = {
        {"5", true, 5},   {"20", true, 20}, {" 7 ", true, 7},  {"4", false, 0},
        {"21", false, 0}, {"", false, 0},   {"  ", false, 0},  {"-5", false, 0},
        {"7a", false, 0}, {"+7", false, 0}, {"1.5", false, 0}, {"99999999999", false, 0},
    };
    for (const Case& c : cases) {
        // No valid length is -1, so a case that passes must have written its result.
        int length = -1;
        const CInputCheck check = CheckPictureNumberLength(true, QString::fromUtf8(c.text), &length);
        EXPECT_EQ(check.Passed(), c.passes) << c.text;
        // The output is compared only after a pass, so the 0 in the refused cases is just a
        // filler.
        if (c.passes) {
            EXPECT_EQ(length, c.length) << c.text;
        } else {
            EXPECT_EQ(check.messageId, 541) << c.text;
            EXPECT_EQ(check.focusId, 1450) << c.text;
            EXPECT_EQ(check.Text(), QStringLiteral("Erwarte Eingabe: Länge der Bildnummer 5..20 !"));
        }
    }
}

TEST(PictureNumberLengthCheck, WithoutLeadingZerosTheTextIsNotLookedAt) {
    int length = -1;
    // With false as the first argument even "abc" passes, and the output keeps its old value.
    EXPECT_TRUE(CheckPictureNumberLength(false, QStringLiteral("abc"), &length).Passed());
    EXPECT_EQ(length, -1);
}

TEST(ThumbSizeCheck, NeedsAWholeNumberFrom100To500) {
    struct Case {
        const char* text;
        int messageId;
    };
    // Two kinds of refusal: 61714 for a whole number outside the range and 61712 for text that is
    // no whole number. "1e2" belongs to the second kind, although it would be 100 as a floating
    // point number.
    const Case cases[] = {{"100", 0},     {"500", 0},  {"150", 0},     {"99", 61714},
                          {"501", 61714}, {"", 61712}, {"1e2", 61712}, {"abc", 61712}};
    for (const Case& c : cases) {
        int size = 0;
        const CInputCheck check = CheckThumbSize(QString::fromUtf8(c.text), &size);
        EXPECT_EQ(check.messageId, c.messageId) << c.text;
        if (c.messageId == 0) {
            EXPECT_EQ(size, QString::fromUtf8(c.text).toInt());
        }
        if (c.messageId != 0) {
            EXPECT_EQ(check.focusId, 1831);
        }
    }
    // This refused size is passed with a null output pointer, as only the message is wanted.
    EXPECT_EQ(CheckThumbSize(QStringLiteral("600"), nullptr).Text(),
              QStringLiteral("Geben Sie eine ganze Zahl zwischen 100 und 500 ein."));
}

TEST(OptionFolderCheck, ClassifiesFoldersOfBothPages) {
    const QString base = test::MakeTempFolder(QStringLiteral("folders"));
    QDir().mkpath(base + QStringLiteral("/da"));
    struct Case {
        QString text;
        CFolderCheck::Verdict verdict;
        int pictureMessage;
        int thumbMessage;
    };
    using V = CFolderCheck::Verdict;
    // The pages differ in one case only: a missing folder that could be created gives question 501
    // for pictures and 987 for thumbnails. The refusals share their numbers.
    const Case cases[] = {
        {base + QStringLiteral("/da"), V::Accept, 0, 0},
        {base + QStringLiteral("/neu/tiefer"), V::AskCreate, 501, 987},
        {base + QStringLiteral("/wa?rum"), V::Refuse, 500, 500},
        {QStringLiteral("/gibtsnicht_zv_drive/x"), V::Refuse, 499, 499},
        {QString(), V::Refuse, 522, 522},
    };
    for (const Case& c : cases) {
        const CFolderCheck picture = CheckPictureFolder(c.text);
        EXPECT_EQ(picture.verdict, c.verdict) << c.text.toStdString();
        EXPECT_EQ(picture.messageId, c.pictureMessage) << c.text.toStdString();
        // CheckThumbFolder trims the text it is given in place, so it gets a copy and the case
        // stays as it is.
        QString thumbText = c.text;
        const CFolderCheck thumb = CheckThumbFolder(thumbText);
        EXPECT_EQ(thumb.verdict, c.verdict) << c.text.toStdString();
        EXPECT_EQ(thumb.messageId, c.thumbMessage) << c.text.toStdString();
    }
}

TEST(OptionFolderCheck, ThumbFolderLosesBlanksAndTrailingSeparatorsPictureFolderKeepsItsText) {
    const QString base = test::MakeTempFolder(QStringLiteral("thumbs"));
    // A blank and a tab follow the separator, so they have to go before the separator can be
    // recognised as the end of the path.
    QString text = QStringLiteral("  ") + base + QStringLiteral("/ \t");
    EXPECT_TRUE(CheckThumbFolder(text).verdict == CFolderCheck::Verdict::Accept);
    EXPECT_EQ(text, base);
    // Blanks alone shrink to nothing and get the same message as an empty text.
    text = QStringLiteral("   ");
    EXPECT_EQ(CheckThumbFolder(text).messageId, 522);
}

TEST(ThumbNotice, DueOnlyWhenThumbnailsAreOnAndSomethingThatShapesThemChanged) {
    const CThumbShape before{QStringLiteral("/p"), 1, 150, true};
    struct Case {
        CThumbShape after;
        CThumbShape before;
        bool due;
    };
    // The values are folder, quality, size and whether thumbnails are on. A new size counts only
    // if they are on afterwards, as the fifth case shows. In the last case only the switch
    // differs, from off to on, and that is enough. "/P" against "/p" shows that letter case in the
    // folder counts as a change.
    const Case cases[] = {
        {before, before, false},
        {{QStringLiteral("/p"), 1, 200, true}, before, true},
        {{QStringLiteral("/p"), 0, 150, true}, before, true},
        {{QStringLiteral("/P"), 1, 150, true}, before, true},
        {{QStringLiteral("/p"), 1, 200, false}, before, false},
        {before, {QStringLiteral("/p"), 1, 150, false}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ThumbChangeNoticeDue(c.before, c.after), c.due)
            << c.after.folder.toStdString() << " " << c.after.quality << " " << c.after.size << " "
            << c.after.on;
    }
}

}  // namespace
}  // namespace zv
