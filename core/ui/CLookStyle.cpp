#include "CLookStyle.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOption>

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

}  // namespace zv
