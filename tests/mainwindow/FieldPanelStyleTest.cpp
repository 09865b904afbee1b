#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QProxyStyle>
#include <QSpinBox>
#include <QStyle>
#include <QWidget>
#include <vector>

#include "CFieldPanelStyle.h"
#include "LookScope.h"
#include "Looks.h"

namespace zv {
namespace {

using test::LookScope;

// A window of fields: line edits in a few states and a spin box.
struct FieldWindow {
    QWidget window;
    std::vector<QLineEdit*> edits;
    QSpinBox* spin = nullptr;

    FieldWindow() {
        window.resize(240, 120);
        const auto add = [this](const QString& text, const QRect& place) {
            auto* edit = new QLineEdit(text, &window);
            edit->setGeometry(place);
            edits.push_back(edit);
            return edit;
        };
        add(QStringLiteral("B-0001"), QRect(3, 2, 127, 19));
        add(QStringLiteral("gesperrt"), QRect(4, 27, 127, 19))->setEnabled(false);
        add(QStringLiteral("nur lesen"), QRect(141, 28, 90, 21))->setReadOnly(true);
        add(QStringLiteral("links"), QRect(5, 55, 150, 19))->setLayoutDirection(Qt::RightToLeft);
        spin = new QSpinBox(&window);
        spin->setGeometry(5, 85, 80, 22);
    }
};

QStyle* BaseOf(const QStyle* style) {
    const auto* proxy = qobject_cast<const QProxyStyle*>(style);
    return proxy ? proxy->baseStyle() : const_cast<QStyle*>(style);
}

// The fields of a window given their own style look exactly as with the window's style, in each look
// and after the look changed while the window was open; a spin box's field keeps the spin box's style.
TEST(FieldPanelStyle, FieldsLookAsWithTheWindowsStyleInEveryLook) {
    LookScope scope;
    ApplyLookStyle(8);
    FieldWindow shown;
    const CFieldPanelStyle* style = new CFieldPanelStyle(&shown.window);
    style->Apply(&shown.window);
    for (QLineEdit* edit : shown.edits) EXPECT_NE(edit->style(), QApplication::style());
    EXPECT_EQ(shown.spin->findChild<QLineEdit*>()->style(), QApplication::style());

    for (const int look : {8, 1, 2}) {
        SCOPED_TRACE(look);
        ApplyLookStyle(look);
        QApplication::processEvents();
        FieldWindow plain;
        for (QLineEdit* edit : shown.edits) {
            EXPECT_NE(edit->style(), QApplication::style());
            EXPECT_EQ(BaseOf(edit->style())->name(), BaseOf(QApplication::style())->name());
        }
        const QImage expected = plain.window.grab().toImage();
        EXPECT_EQ(shown.window.grab().toImage(), expected);
        EXPECT_EQ(shown.window.grab().toImage(), expected);
    }
}

}  // namespace
}  // namespace zv
