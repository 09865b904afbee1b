// Every caption of every dialog template fits its control at 100 % and 150 % scaling, measured with the
// font and style the dialogs are drawn with.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QStyle>

#include "CDialogBuilder.h"
#include "CDialogTemplate.h"

namespace zv {
namespace {

// The text as drawn: a single "&" marks the mnemonic and takes no room, "&&" shows one "&".
QString Shown(const QString& text) {
    QString shown;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') shown += u'&';
            ++i;
            if (i >= text.size()) break;
            if (text[i] == u'&') continue;
        }
        shown += text[i];
    }
    return shown;
}

// The room a control leaves its caption beside frame, box or indicator, in pixels; -1 for a control
// without a caption of its own.
int FrameAround(const CControlTemplate& c, const QFontMetrics& metrics) {
    const QStyle* style = QApplication::style();
    const QString& k = c.kind;
    if (k == QLatin1String("PUSHBUTTON") || k == QLatin1String("DEFPUSHBUTTON"))
        return 2 * style->pixelMetric(QStyle::PM_DefaultFrameWidth) +
               2 * style->pixelMetric(QStyle::PM_ButtonMargin) / 3;
    if (k == QLatin1String("CHECKBOX") || k == QLatin1String("AUTO3STATE"))
        return style->pixelMetric(QStyle::PM_IndicatorWidth) +
               style->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    if (k == QLatin1String("RADIOBUTTON"))
        return style->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth) +
               style->pixelMetric(QStyle::PM_RadioButtonLabelSpacing);
    if (k == QLatin1String("GROUPBOX")) return 2 * metrics.averageCharWidth();
    if (k == QLatin1String("LTEXT") || k == QLatin1String("CTEXT") || k == QLatin1String("RTEXT")) return 0;
    return -1;
}

// "<template> <id> "<caption>" at <percent> %: needs <w>x<h>, has <w>x<h>" for each caption cut.
QStringList CutCaptions(const CDialogTemplate& tmpl, int percent) {
    QFont font = CDialogBuilder::DialogFont(tmpl);
    font.setPointSizeF(font.pointSizeF() * percent / 100);
    const QFontMetrics metrics(font);
    const QSize units = CDialogBuilder::BaseUnits(font);
    QStringList cut;
    for (const CControlTemplate& c : tmpl.controls) {
        const QString text = Shown(c.text);
        const int frame = FrameAround(c, metrics);
        if (text.trimmed().isEmpty() || frame < 0) continue;
        const QRect room = CDialogBuilder::ToPixels(QRect(c.x, c.y, c.cx, c.cy), units);
        const bool wraps = c.kind.endsWith(QLatin1String("TEXT")) && !c.Has(QStringLiteral("NOWRAP"));
        QSize needed;
        if (wraps) {
            // A word wider than the label stays cut; the lines must fit its height.
            needed = metrics.boundingRect(QRect(0, 0, room.width(), 100000), Qt::TextWordWrap, text).size();
        } else {
            int widest = 0;
            for (const QString& line : text.split(u'\n'))
                widest = qMax(widest, metrics.horizontalAdvance(line));
            needed = QSize(widest + frame, metrics.height() * static_cast<int>(text.count(u'\n') + 1));
        }
        // Buttons, boxes and group titles are one line high whatever their own height.
        const int height = wraps ? room.height() : qMax(room.height(), metrics.height());
        if (needed.width() > room.width() || needed.height() > height)
            cut << QStringLiteral("%1 %2 \"%3\" at %4 %: needs %5x%6, has %7x%8")
                       .arg(tmpl.name)
                       .arg(c.id)
                       .arg(text)
                       .arg(percent)
                       .arg(needed.width())
                       .arg(needed.height())
                       .arg(room.width())
                       .arg(room.height());
    }
    return cut;
}

TEST(CaptionFit, EveryCaptionOfEveryTemplateFitsAt100And150Percent) {
    const QStringList files = QDir(QStringLiteral(":/dialogs")).entryList({QStringLiteral("*.dlg")});
    ASSERT_GT(files.size(), 80);
    QStringList cut;
    for (const QString& file : files) {
        const CDialogTemplate tmpl = CDialogTemplate::Load(file.chopped(4));
        for (int percent : {100, 150}) cut << CutCaptions(tmpl, percent);
    }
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
