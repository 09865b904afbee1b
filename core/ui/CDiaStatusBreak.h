#pragma once
#include "CDiaStatus.h"

namespace zv {

// Two-bar progress window with "Abbrechen". The button, Esc and the close box only set the cancel flag
// (IsCancelled); the window stays until the operation removes it.
class CDiaStatusBreak : public CDiaStatus {
    Q_OBJECT
  public:
    explicit CDiaStatusBreak(QWidget* parent = nullptr);
};

}  // namespace zv
