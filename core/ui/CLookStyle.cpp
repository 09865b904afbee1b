#include "CLookStyle.h"

#include <QPainter>
#include <QStyleOption>

namespace zv {

CLookStyle::CLookStyle(QStyle* base) : QProxyStyle(base) {}

void CLookStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                               const QWidget* widget) const {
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
