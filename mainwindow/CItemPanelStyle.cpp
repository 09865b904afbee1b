#include "CItemPanelStyle.h"

#include <QStyleFactory>
#include <QStyleOptionViewItem>
#include <memory>
#include <typeinfo>

#include "CLookStyle.h"

namespace zv {

namespace {

// A new factory style of the very class of style; null when the factory does not make that class.
std::unique_ptr<QStyle> SameFactoryStyle(const QStyle* style) {
    std::unique_ptr<QStyle> made(QStyleFactory::create(style->name()));
    if (!made || typeid(*made) != typeid(*style)) return nullptr;
    return made;
}

}  // namespace

CItemPanelStyle::CItemPanelStyle(QStyle* base) : QProxyStyle(base) {
    // Both draw the item panels of the common style: a fill for a selection, an alternate row or a brush.
    const QString kind = KindOf(base);
    m_passesEmptyPanels = kind.compare(QLatin1String("fusion"), Qt::CaseInsensitive) == 0 ||
                          kind.compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0;
}

QString CItemPanelStyle::KindOf(const QStyle* style) {
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(style)) style = proxy->baseStyle();
    return style->name();
}

CItemPanelStyle* CItemPanelStyle::Like(const QStyle* shown) {
    if (!shown) return nullptr;
    if (typeid(*shown) == typeid(CLookStyle)) {
        const QStyle* inner = static_cast<const CLookStyle*>(shown)->baseStyle();
        std::unique_ptr<QStyle> base = SameFactoryStyle(inner);
        return base ? new CItemPanelStyle(new CLookStyle(base.release())) : nullptr;
    }
    std::unique_ptr<QStyle> base = SameFactoryStyle(shown);
    return base ? new CItemPanelStyle(base.release()) : nullptr;
}

void CItemPanelStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                    const QWidget* widget) const {
    if (m_passesEmptyPanels && (element == PE_PanelItemViewRow || element == PE_PanelItemViewItem)) {
        const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option);
        if (item && !(item->state & State_Selected) && !(item->features & QStyleOptionViewItem::Alternate) &&
            item->backgroundBrush.style() == Qt::NoBrush)
            return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

}  // namespace zv
