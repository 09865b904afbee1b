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

// The picture of icon in colour, its shape kept: the base styles' title-bar pictures are black.
QPixmap TintedPixmap(const QIcon& icon, const QSize& size, qreal ratio, const QColor& colour) {
    QPixmap pixmap = icon.pixmap(size, ratio);
    if (pixmap.isNull()) return pixmap;
    QPainter painter(&pixmap);
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(pixmap.rect(), colour);
    return pixmap;
}

}  // namespace

CLookStyle::CLookStyle(QStyle* base) : QProxyStyle(base) {}

void CLookStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                    QPainter* painter, const QWidget* widget) const {
    if (control != CC_MdiControls || !option) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    // A maximised window's buttons in the menu bar: drawn as buttons of the bar with their pictures in the
    // bar's button text colour, which each look keeps readable on its buttons.
    constexpr std::pair<SubControl, StandardPixmap> kButtons[] = {
        {SC_MdiMinButton, SP_TitleBarMinButton},
        {SC_MdiNormalButton, SP_TitleBarNormalButton},
        {SC_MdiCloseButton, SP_TitleBarCloseButton}};
    for (const auto& [button, picture] : kButtons) {
        if (!(option->subControls & button)) continue;
        QStyleOptionButton panel;
        panel.QStyleOption::operator=(*option);
        panel.rect = proxy()->subControlRect(CC_MdiControls, option, button, widget);
        const bool down = (option->activeSubControls & button) && (option->state & State_Sunken);
        panel.state = (option->state & ~(State_Sunken | State_On)) | (down ? State_Sunken : State_Raised);
        proxy()->drawPrimitive(PE_PanelButtonCommand, &panel, painter, widget);
        const QPalette::ColorGroup group =
            option->state & State_Enabled ? QPalette::Active : QPalette::Disabled;
        const QSize size(16, 16);
        const QPixmap pixmap = TintedPixmap(proxy()->standardIcon(picture, &panel, widget), size,
                                            painter->device()->devicePixelRatio(),
                                            option->palette.color(group, QPalette::ButtonText));
        const QRect place = QStyle::alignedRect(option->direction, Qt::AlignCenter, size, panel.rect);
        painter->drawPixmap(down ? place.translated(1, 1) : place, pixmap);
    }
}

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
