#pragma once
#include <QProxyStyle>

#include "CPanelImageCache.h"

namespace zv {

// The style of a look: its base style, with the frames of unchecked check boxes and radio buttons drawn in
// the look's readable mid tone (the disabled window text), so that they stand out from every window colour;
// line-edit panels are copied from images of the base style's drawing; its standard icons are read
// without loading every image-format plugin; a maximised window's buttons in the menu bar are drawn in
// the look's button text colour.
class CLookStyle : public QProxyStyle {
  public:
    explicit CLookStyle(QStyle* base);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    // A maximised window's buttons in the menu bar draw their pictures in the bar's button text colour.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
    // The base style's icon: its title-bar and tool-bar pictures read from its files as PNGs, any other
    // read when first shown. The base styles read their icons by name, which loads every image-format
    // plugin (windows ask for their title bar's at once, the menu bar for one it shows only when narrow).
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

  private:
    CPanelImageCache m_panels;
};

}  // namespace zv
