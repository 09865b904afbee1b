#pragma once
#include <QProxyStyle>

namespace zv {

// The style of a look: its base style, with the frames of unchecked check boxes and radio buttons drawn in
// the look's readable mid tone (the disabled window text), so that they stand out from every window colour.
class CLookStyle : public QProxyStyle {
  public:
    explicit CLookStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
};

}  // namespace zv
