#pragma once
#include "CDiaStatus1.h"

namespace zv {

// Progress window with one bar and "Abbrechen". The button, Esc and the close box set the cancel flag
// (IsCancelled); the window stays until the operation removes it.
class CDiaStatus1Break : public CDiaStatus1 {
    Q_OBJECT
  public:
    explicit CDiaStatus1Break(QWidget* parent = nullptr);
};

}  // namespace zv
