/*
 * Draws a scroll bar in two passes through the base style: the groove comes from a kept pixmap,
 * then the other parts are drawn live on top. The pixmap is drawn anew only when the look worked
 * out for this call differs from the kept one, so an instance holds one look at a time.
 */
#include "CScrollBarStillStyle.h"

#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

namespace zv {

namespace {

// The part drawn once: the groove lies under all others, so that they are drawn over it in the style's own
// order.
constexpr int kStillPart = QStyle::SC_ScrollBarGroove;

}  // namespace

CScrollBarStillStyle::CScrollBarStillStyle(QStyle* base) : QProxyStyle(base) {}

void CScrollBarStillStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                              QPainter* painter, const QWidget* widget) const {
    const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
    if (control != CC_ScrollBar || !bar || bar->rect.isEmpty()) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
    QStyleOptionSlider still = *bar;
    still.subControls &= kStillPart;
    // Masked as well, so that the slider or an arrow becoming the active part does not by itself
    // change the look.
    still.activeSubControls &= kStillPart;
    const Look look{bar->rect.size(),
                    static_cast<int>(bar->state),
                    static_cast<int>(still.subControls),
                    static_cast<int>(still.activeSubControls),
                    static_cast<int>(bar->orientation),
                    static_cast<int>(bar->direction),
                    bar->palette.cacheKey(),
                    ratio};
    if (m_still.isNull() || !(look == m_look)) {
        m_still = QPixmap(bar->rect.size() * ratio);
        m_still.setDevicePixelRatio(ratio);
        m_still.fill(Qt::transparent);
        // The pixmap starts at its own origin. The bar's position is not part of the look, so a
        // bar that was only moved reuses the pixmap.
        still.rect.moveTopLeft(QPoint(0, 0));
        QPainter stillPainter(&m_still);
        QProxyStyle::drawComplexControl(control, &still, &stillPainter, widget);
        m_look = look;
    }
    // Copied in strips: the painter splits a copy of many lines across threads as it does a fill.
    constexpr int kStripLines = 48;
    for (int top = 0; top < bar->rect.height(); top += kStripLines) {
        const int lines = std::min(kStripLines, bar->rect.height() - top);
        painter->drawPixmap(QRectF(bar->rect.left(), bar->rect.top() + top, bar->rect.width(), lines),
                            m_still, QRectF(0, top * ratio, m_still.width(), lines * ratio));
    }
    QStyleOptionSlider moving = *bar;
    moving.subControls &= ~kStillPart;
    QProxyStyle::drawComplexControl(control, &moving, painter, widget);
}

}  // namespace zv
