// Every caption of every dialog template fits its control at 100 % and 150 % scaling, measured with the
// font and style the dialogs are drawn with.
#include <gtest/gtest.h>

#include "CaptionChecks.h"

namespace zv {
namespace {

using test::CutCaptions;
using test::FrameAround;
using test::Shown;

TEST(CaptionFit, EveryCaptionOfEveryTemplateFitsAt100And150Percent) {
    int templates = 0;
    const QStringList cut = test::CutCaptionsOfEveryTemplate(&templates);
    EXPECT_GT(templates, 80);
    EXPECT_EQ(cut.join(u'\n').toStdString(), "");
}

// The measure itself: a caption that is one letter too long for its button, box or label is found, and
// a label whose words wrap into its height is not.
TEST(CaptionFit, FindsACaptionOneLetterTooLong) {
    const CDialogTemplate probe = CDialogTemplate::Parse(
        QStringLiteral("DIALOG 1 \"Probe\" 200 100\n"
                       "FONT 8 \"MS Sans Serif\"\n"
                       "PUSHBUTTON 10 \"&Speichern\" 0 0 40 14\n"
                       "CHECKBOX 11 \"Neue Bilder\" 0 20 60 10\n"
                       "LTEXT 12 \"Ein Text, der in zwei Zeilen umbricht\" 0 40 70 16\n"
                       "LTEXT 13 \"Ein Text, der in zwei Zeilen umbricht\" 0 60 70 8\n"
                       "LTEXT 14 \"Nummer:\" 0 80 40 8 NOWRAP\n"),
        QStringLiteral("Probe"));
    const QFont font = CDialogBuilder::DialogFont(probe);
    const QFontMetrics metrics(font);
    const QSize units = CDialogBuilder::BaseUnits(font);
    // Widen or narrow each control to its caption and a letter more or less.
    for (int extra : {-1, +1}) {
        CDialogTemplate t = probe;
        for (CControlTemplate& c : t.controls) {
            if (c.Has(QStringLiteral("NOWRAP")) || c.kind != QLatin1String("LTEXT")) {
                const int needed = metrics.horizontalAdvance(Shown(c.text)) + FrameAround(c, metrics);
                // The narrowest width in dialog units that holds needed pixels, then one unit less or more.
                int cx = 1;
                while (CDialogBuilder::ToPixels(QRect(0, 0, cx, 8), units).width() < needed) ++cx;
                c.cx = extra < 0 ? cx - 1 : cx;
            }
        }
        const QStringList cut = CutCaptions(t, 100);
        if (extra < 0) {
            EXPECT_EQ(cut.size(), 4)
                << cut.join(u'\n').toStdString();  // button, box, short label, one-line label
            EXPECT_TRUE(cut.filter(QStringLiteral("Probe 13 ")).size() == 1) << cut.join(u'\n').toStdString();
        } else {
            EXPECT_EQ(cut, QStringList{cut.filter(QStringLiteral("Probe 13 "))})
                << cut.join(u'\n').toStdString();
        }
    }
}

TEST(CaptionFit, MnemonicsTakeNoRoom) {
    EXPECT_EQ(Shown(QStringLiteral("&Speichern")), QStringLiteral("Speichern"));
    EXPECT_EQ(Shown(QStringLiteral("Drucken && Senden")), QStringLiteral("Drucken & Senden"));
    EXPECT_EQ(Shown(QStringLiteral("A&b&&c&")), QStringLiteral("Ab&c"));
}

}  // namespace
}  // namespace zv
