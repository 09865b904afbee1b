#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <functional>
#include <memory>

#include "CItemPanelStyle.h"
#include "CLookStyle.h"
#include "CPictureCellDelegate.h"
#include "CPictureListView.h"
#include "CScrollBarStillStyle.h"
#include "LookScope.h"
#include "Looks.h"

namespace zv {
namespace {

using test::LookScope;

// A plain style and the panel style over one of its kind, a look's style or not.
struct StylePair {
    std::unique_ptr<QStyle> plain;
    std::unique_ptr<QStyle> panels;
};

StylePair MakePair(const char* kind, bool look) {
    StylePair pair;
    QStyle* factory = QStyleFactory::create(QLatin1String(kind));
    pair.plain.reset(look ? new CLookStyle(factory) : factory);
    pair.panels.reset(CItemPanelStyle::Like(pair.plain.get()));
    return pair;
}

// Draws a primitive into an image first filled with a colour no style draws.
QImage DrawPrimitive(const QStyle& style, QStyle::PrimitiveElement element,
                     const QStyleOptionViewItem& option) {
    QImage image(option.rect.size() + QSize(8, 8), QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(250, 3, 200));
    QPainter painter(&image);
    style.drawPrimitive(element, &option, &painter, nullptr);
    return image;
}

// The panels of rows and cells look as the plain style draws them in every state that draws or may draw
// something: selected, alternate row, a brush of the cell's own, inactive, disabled, right to left.
TEST(ItemPanelStyleTest, DrawsItemPanelsAsTheStyleDoes) {
    for (const char* kind : {"Fusion", "Windows"}) {
        for (const bool look : {false, true}) {
            const StylePair pair = MakePair(kind, look);
            ASSERT_NE(pair.panels, nullptr) << kind;
            EXPECT_EQ(CItemPanelStyle::KindOf(pair.panels.get()).toLower(),
                      QString::fromLatin1(kind).toLower());
            QPalette palette = pair.plain->standardPalette();
            palette.setColor(QPalette::Inactive, QPalette::Highlight, QColor(120, 130, 140));
            palette.setColor(QPalette::AlternateBase, QColor(230, 240, 200));
            for (const QStyle::PrimitiveElement element :
                 {QStyle::PE_PanelItemViewRow, QStyle::PE_PanelItemViewItem}) {
                for (int states = 0; states < 64; ++states) {
                    QStyleOptionViewItem option;
                    option.rect = QRect(4, 4, 60, 18);
                    option.palette = palette;
                    option.state = QStyle::State_None;
                    if (states & 1) option.state |= QStyle::State_Selected;
                    if (states & 2) option.features |= QStyleOptionViewItem::Alternate;
                    if (states & 4) option.backgroundBrush = QBrush(QColor(10, 200, 30));
                    if (states & 8) option.state |= QStyle::State_Active;
                    if (states & 16) option.state |= QStyle::State_Enabled;
                    if (states & 32) option.direction = Qt::RightToLeft;
                    option.showDecorationSelected = true;
                    EXPECT_EQ(DrawPrimitive(*pair.panels, element, option),
                              DrawPrimitive(*pair.plain, element, option))
                        << kind << " look " << look << " element " << element << " states " << states;
                }
            }
        }
    }
    // Styles the panel style does not know are left alone.
    QProxyStyle other(QStyleFactory::create(QStringLiteral("Fusion")));
    EXPECT_EQ(CItemPanelStyle::Like(&other), nullptr);
}

// A list of cells drawn by the picture list's delegate.
struct CellList {
    QStandardItemModel model{7, 4};
    QTableView view;

    // With a null style the list has the application's.
    explicit CellList(QStyle* style) {
        for (int row = 0; row < model.rowCount(); ++row) {
            for (int column = 0; column < model.columnCount(); ++column)
                model.setItem(row, column,
                              new QStandardItem(
                                  QStringLiteral("Zelle %1 in Spalte %2 am Bodensee").arg(row).arg(column)));
        }
        if (style) view.setStyle(style);
        view.setModel(&model);
        view.setItemDelegate(new CPictureCellDelegate(&view));
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        view.verticalHeader()->hide();
        view.resize(260, 160);
    }
    QImage Image() {
        QImage image(view.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        view.render(&image);
        return image;
    }
};

// A list with the panel style looks as with the application's style in every state the list can be in.
TEST(ItemPanelStyleTest, ListLooksAsWithThePlainStyle) {
    struct Case {
        const char* name;
        std::function<void(CellList&)> set;
    };
    const Case cases[] = {
        {"plain", [](CellList&) {}},
        {"selected rows and current",
         [](CellList& list) {
             list.view.selectionModel()->setCurrentIndex(
                 list.model.index(2, 1), QItemSelectionModel::Select | QItemSelectionModel::Rows);
             list.view.selectionModel()->select(list.model.index(4, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
         }},
        {"focus on the current row",
         [](CellList& list) {
             list.view.show();
             list.view.activateWindow();
             list.view.setFocus();
             QApplication::setActiveWindow(&list.view);
             list.view.setCurrentIndex(list.model.index(3, 0));
         }},
        {"alternate rows", [](CellList& list) { list.view.setAlternatingRowColors(true); }},
        {"grid off, hidden and moved columns",
         [](CellList& list) {
             list.view.setShowGrid(false);
             list.view.setColumnHidden(1, true);
             list.view.horizontalHeader()->moveSection(3, 0);
         }},
        {"right to left, scrolled",
         [](CellList& list) {
             list.view.setLayoutDirection(Qt::RightToLeft);
             list.view.horizontalScrollBar()->setValue(40);
             list.view.selectRow(1);
         }},
        {"disabled",
         [](CellList& list) {
             list.view.selectRow(5);
             list.view.setEnabled(false);
         }},
    };
    // The list with the application's style of each of the program's looks (the classic one and two on
    // the other base style) against the list with the panel style over it.
    LookScope scope;
    for (const int look : {8, 1, 2}) {
        ApplyLookStyle(look);
        const std::unique_ptr<QStyle> panelStyle(CItemPanelStyle::Like(QApplication::style()));
        ASSERT_NE(panelStyle, nullptr) << look;
        for (const Case& c : cases) {
            // One after the other: the list shown last is the active window.
            CellList plain(nullptr);
            c.set(plain);
            const QImage expected = plain.Image();
            CellList panels(panelStyle.get());
            c.set(panels);
            EXPECT_EQ(panels.Image(), expected) << "look " << look << " " << c.name;
        }
    }
}

// The picture list draws with a panel style of the application's look, follows the look when it changes
// and keeps a style given to it.
TEST(ItemPanelStyleTest, PictureListFollowsTheLook) {
    LookScope scope;
    ApplyLookStyle(8);
    CPictureListView list;
    QApplication::processEvents();
    EXPECT_NE(dynamic_cast<const CItemPanelStyle*>(list.style()), nullptr);
    EXPECT_NE(dynamic_cast<const CScrollBarStillStyle*>(list.verticalScrollBar()->style()), nullptr);
    for (const int look : {1, 2, 8}) {
        ApplyLookStyle(look);
        QApplication::processEvents();
        EXPECT_NE(dynamic_cast<const CItemPanelStyle*>(list.style()), nullptr) << look;
        EXPECT_EQ(CItemPanelStyle::KindOf(list.style()), CItemPanelStyle::KindOf(QApplication::style()))
            << look;
        EXPECT_EQ(CItemPanelStyle::KindOf(list.verticalScrollBar()->style()),
                  CItemPanelStyle::KindOf(QApplication::style()))
            << look;
    }
    const std::unique_ptr<QStyle> given(QStyleFactory::create(QStringLiteral("Fusion")));
    list.setStyle(given.get());
    ApplyLookStyle(1);
    QApplication::processEvents();
    EXPECT_EQ(list.style(), given.get());
    list.setStyle(nullptr);
}

}  // namespace
}  // namespace zv
