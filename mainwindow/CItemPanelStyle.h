#pragma once
#include <QProxyStyle>

namespace zv {

// The style of a list redrawn on every jump: the panels of its rows and cells are passed over where the
// style would draw nothing (a cell not selected, of a row that is not an alternate one, without a brush of
// its own), without asking the style, which works out a handful of colours for every element it draws.
// Everything else is drawn by the style shown.
class CItemPanelStyle : public QProxyStyle {
  public:
    // Takes ownership of base.
    explicit CItemPanelStyle(QStyle* base);

    // A style of this kind over one like shown: a factory style, or a look's style over one; null for other
    // styles.
    static CItemPanelStyle* Like(const QStyle* shown);
    // The name of the factory style under any proxy styles.
    static QString KindOf(const QStyle* style);

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;

  private:
    bool m_passesEmptyPanels = false;  // the base draws item panels as the common style does
};

}  // namespace zv
