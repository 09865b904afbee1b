#include "CLookStyle.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>
#include <optional>

#include "DeferredImages.h"
#include "StyleImages.h"

namespace zv {

namespace {

// A line edit of its own: the styles draw the panels of those inside spin and combo boxes differently.
bool IsPlainLineEdit(const QWidget* widget) {
    if (!qobject_cast<const QLineEdit*>(widget)) return false;
    const QWidget* parent = widget->parentWidget();
    return !qobject_cast<const QAbstractSpinBox*>(parent) && !qobject_cast<const QComboBox*>(parent);
}

}  // namespace

CLookStyle::CLookStyle(QStyle* base) : QProxyStyle(base) {}

void CLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
    if (element == PE_PanelLineEdit && option && IsPlainLineEdit(widget)) {
        m_panels.Draw(element, *option, painter,
                      [&](QPainter* onto) { QProxyStyle::drawPrimitive(element, option, onto, widget); });
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox && element != PE_IndicatorRadioButton) return;
    const QColor frame = option->palette.color(QPalette::Disabled, QPalette::WindowText);
    painter->save();
    painter->setBrush(Qt::NoBrush);
    if (element == PE_IndicatorCheckBox) {
        painter->setRenderHint(QPainter::Antialiasing, false);
        painter->setPen(QPen(frame, 1));
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    } else {
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(frame, 1.5));
        painter->drawEllipse(QRectF(option->rect).adjusted(1, 1, -1, -1));
    }
    painter->restore();
}

QIcon CLookStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
    const Qt::LayoutDirection direction = option ? option->direction : QGuiApplication::layoutDirection();
    if (IsReadStyleIcon(*baseStyle(), icon, direction)) {
        return DeferredIcon(
            [style = QPointer<const CLookStyle>(this), icon, direction] {
                // A look changed since has replaced this style.
                if (!style) return QApplication::style()->standardIcon(icon);
                return ReadStyleIcon(*style->baseStyle(), icon, direction);
            },
            true);
    }
    // An option lives only for the call: a plain one is kept as a copy, a larger kind is used at once.
    if (option && option->type != QStyleOption::SO_Default)
        return QProxyStyle::standardIcon(icon, option, widget);
    std::optional<QStyleOption> kept;
    if (option) kept = *option;
    return DeferredIcon(
        [style = QPointer<const CLookStyle>(this), icon, kept, widget = QPointer<const QWidget>(widget)] {
            const QStyleOption* given = kept ? &*kept : nullptr;
            // A look changed since has replaced this style.
            if (!style) return QApplication::style()->standardIcon(icon, given, widget);
            return style->QProxyStyle::standardIcon(icon, given, widget);
        },
        true);
}

}  // namespace zv
