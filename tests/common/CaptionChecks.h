#pragma once
// Whether the captions of dialog templates fit their controls, measured with the font and style the
// dialogs are drawn with, at a scaling in percent.
#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QStringList>
#include <QStyle>

#include "CDialogBuilder.h"
#include "CDialogTemplate.h"

namespace zv::test {

// The text as drawn: a single "&" marks the mnemonic and takes no room, "&&" shows one "&".
inline QString Shown(const QString& text) {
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
inline int FrameAround(const CControlTemplate& c, const QFontMetrics& metrics) {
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
inline QStringList CutCaptions(const CDialogTemplate& tmpl, int percent) {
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

// The cut captions of every template of the program's resource set at 100 % and 150 %; templates counts
// the templates looked at.
inline QStringList CutCaptionsOfEveryTemplate(int* templates) {
    const QStringList files = QDir(QStringLiteral(":/dialogs")).entryList({QStringLiteral("*.dlg")});
    *templates = static_cast<int>(files.size());
    QStringList cut;
    for (const QString& file : files) {
        const CDialogTemplate tmpl = CDialogTemplate::Load(file.chopped(4));
        for (int percent : {100, 150}) cut << CutCaptions(tmpl, percent);
    }
    return cut;
}

}  // namespace zv::test
