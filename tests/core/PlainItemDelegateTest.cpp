/*
 * Draws the same list once with Qt's styled delegate and once with CPlainItemDelegate and demands
 * identical pixels. Each case brings a fresh list into one state, and all cases run under four
 * looks and at two scales. Qt's drawing is made on the spot as the reference, so the result does
 * not depend on stored pictures or on the fonts of the machine.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QListWidget>
#include <QPainter>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <vector>

#include "CPlainItemDelegate.h"
#include "LookScope.h"
#include "Looks.h"

namespace zv {
namespace {

using test::LookScope;

// A list in one of the states the program shows lists in.
struct ListCase {
    const char* name;
    std::function<void(QListWidget&)> setUp;
};

// The cases address these rows by index, so new texts belong at the end: row 3 is the long one
// that gets elided, and rows 0, 1, 2, 6 and 7 receive colours, fonts, alignments, an icon or a
// check box.
void AddItems(QListWidget& list) {
    list.addItems({QStringLiteral("Alpen"), QStringLiteral("AVATAR Tür Öl"), QStringLiteral("Wasserfälle"),
                   QStringLiteral("ein Stichwort, das länger ist als die Liste breit"), QString(),
                   QStringLiteral("Zeile eins\nZeile zwei"), QStringLiteral("Übersee"),
                   QStringLiteral("fi fl Te To"), QStringLiteral("Leerzeichen  ")});
}

// The view does not take ownership of the delegate, so the caller must keep it alive while it is
// set.
QImage Drawn(QListWidget& list, QAbstractItemDelegate* delegate, qreal scale) {
    list.setItemDelegate(delegate);
    // The image has physical pixels, and the ratio lets the list paint in logical ones: 180 x 190
    // at scale 2 gives 360 x 380.
    QImage image(list.size() * scale, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    // A new QImage has undefined contents. Without the fill, spots the list leaves unpainted could
    // differ by chance.
    image.fill(Qt::transparent);
    list.render(&image);
    return image;
}

// Every list draws its items with the plain delegate exactly as with Qt's own, in every look, state and
// scale: text laid out once where it fits on one line, the style's drawing for everything else.
TEST(PlainItemDelegate, DrawsItemsAsTheStyledDelegate) {
    const auto select = [](int row, bool focus) {
        // Row and focus are captured by value because the inner function runs long after this call
        // has returned.
        return [row, focus](QListWidget& list) {
            list.setCurrentRow(row);
            if (focus) list.setFocus();
        };
    };
    const std::vector<ListCase> cases = {
        {"plain", [](QListWidget&) {}},
        {"selected with focus", select(1, true)},
        {"selected without focus", select(2, false)},
        {"current not selected",
         [](QListWidget& list) {
             // NoUpdate moves the current item without selecting it; the plain setCurrentRow would
             // do both.
             list.setCurrentRow(3, QItemSelectionModel::NoUpdate);
             list.setFocus();
         }},
        {"elided selected", select(3, true)},
        {"disabled", [](QListWidget& list) { list.setEnabled(false); }},
        {"right to left",
         [&select](QListWidget& list) {
             list.setLayoutDirection(Qt::RightToLeft);
             select(1, true)(list);
         }},
        {"alternating rows", [](QListWidget& list) { list.setAlternatingRowColors(true); }},
        {"narrow",
         [](QListWidget& list) {
             list.resize(60, list.height());
             list.setCurrentRow(0);
         }},
        {"item colours, fonts and alignment",
         [](QListWidget& list) {
             list.item(0)->setForeground(Qt::darkRed);
             QFont bold = list.font();
             bold.setBold(true);
             list.item(1)->setFont(bold);
             list.item(2)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
             list.item(6)->setTextAlignment(Qt::AlignCenter);
             list.item(7)->setBackground(Qt::yellow);
         }},
        {"icon and check box",
         [](QListWidget& list) {
             QPixmap icon(12, 12);
             icon.fill(Qt::blue);
             list.item(0)->setIcon(QIcon(icon));
             list.item(1)->setCheckState(Qt::Checked);
         }},
        {"uniform sizes and spacing",
         [](QListWidget& list) {
             list.setUniformItemSizes(true);
             list.setSpacing(2);
             list.setCurrentRow(6);
         }},
    };
    LookScope scope;
    for (const int look : {1, 2, 8, 11}) {
        ApplyLookStyle(look);
        for (const ListCase& listCase : cases) {
            SCOPED_TRACE(std::string("look ") + std::to_string(look) + " " + listCase.name);
            QWidget window;
            window.resize(240, 200);
            auto* list = new QListWidget(&window);
            list->setGeometry(4, 4, 180, 190);
            AddItems(*list);
            // The window is shown and activated before the set-up, since a list gets the focus
            // only in an active window.
            window.show();
            window.activateWindow();
            QApplication::setActiveWindow(&window);
            listCase.setUp(*list);
            // Pending focus, activation and layout events are handled now, so that both drawings
            // see the same state.
            QApplication::processEvents();
            QStyledItemDelegate styled;
            CPlainItemDelegate plain;
            for (const qreal scale : {1.0, 2.0}) {
                SCOPED_TRACE(scale);
                const QImage expected = Drawn(*list, &styled, scale);
                EXPECT_EQ(Drawn(*list, &plain, scale), expected);
            }
            // The delegates are destroyed before the window and its list, so the list must let go
            // of them first.
            list->setItemDelegate(nullptr);
        }
    }
}

}  // namespace
}  // namespace zv
