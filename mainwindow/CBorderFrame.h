#pragma once
#include <QFrame>

namespace zv {

// A frame that draws its border only where a paint reaches it: the fields that lie over the frame change with
// every picture, and a paint within its contents would stroke the whole border to draw nothing of it.
class CBorderFrame : public QFrame {
    Q_OBJECT
  public:
    using QFrame::QFrame;

  protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace zv
