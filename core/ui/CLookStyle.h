#pragma once
#include <QProxyStyle>

#include "CPanelImageCache.h"

namespace zv {

// The style of a look: its base style, with the frames of unchecked check boxes and radio buttons drawn in
// the look's readable mid tone (the disabled window text), so that they stand out from every window colour;
// line-edit panels are copied from images of the base style's drawing.
class CLookStyle : public QProxyStyle {
  public:
    explicit CLookStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    CPanelImageCache m_panels;
};

}  // namespace zv
