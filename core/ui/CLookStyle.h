#pragma once
#include <QProxyStyle>

#include "CPanelImageCache.h"

namespace zv {

// The style of a look: its base style, with the frames of unchecked check boxes and radio buttons drawn in
// the look's readable mid tone (the disabled window text), so that they stand out from every window colour;
// line-edit panels are copied from images of the base style's drawing; its standard icons are read when
// first shown.
class CLookStyle : public QProxyStyle {
  public:
    explicit CLookStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // The base style's icon, read when first shown: the base styles read their icons by content, which
    // loads every image-format plugin (the menu bar asks for one it shows only when too narrow).
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

  private:
    CPanelImageCache m_panels;
};

}  // namespace zv
