#pragma once
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QImage>
#include <QStyledItemDelegate>
#include <QWidget>
#include <initializer_list>
#include <vector>

namespace zv::test {

// widget, grabbed as it stands, equals its grab with Qt's own item delegate drawing the items of views.
inline void ExpectItemsAsQtDrawsThem(QWidget& widget, std::initializer_list<QAbstractItemView*> views) {
    QCoreApplication::processEvents();
    const QImage shown = widget.grab().toImage();
    QStyledItemDelegate styled;
    std::vector<QAbstractItemDelegate*> own;
    for (QAbstractItemView* view : views) {
        own.push_back(view->itemDelegate());
        view->setItemDelegate(&styled);
    }
    EXPECT_EQ(shown, widget.grab().toImage());
    auto delegate = own.begin();
    for (QAbstractItemView* view : views) view->setItemDelegate(*delegate++);
}

}  // namespace zv::test
