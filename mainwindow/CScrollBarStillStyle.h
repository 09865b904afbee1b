#pragma once
#include <QPalette>
#include <QPixmap>
#include <QProxyStyle>

namespace zv {

// The style of a scroll bar that moves often over a long list: the groove is drawn once into a pixmap and
// copied, the slider, arrows and pages over it are drawn each time. Styles fill the tall groove with
// gradients and translucent lines, which the painter splits across threads; waking them costs more than
// the rest of a jump through the list.
class CScrollBarStillStyle : public QProxyStyle {
  public:
    // Takes ownership of base.
    explicit CScrollBarStillStyle(QStyle* base);

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;

  private:
    // What the groove looks like.
    struct Look {
        QSize size;
        int state = 0;
        int subControls = 0;
        int activeSubControls = 0;
        int orientation = 0;
        int direction = 0;
        qint64 palette = 0;
        qreal pixelRatio = 1;
        bool operator==(const Look&) const = default;
    };

    mutable Look m_look;
    mutable QPixmap m_still;
};

}  // namespace zv
