#pragma once
#include "CDiaStatus1.h"

namespace zv {

// Progress window with a line of text (empty until set), one bar and "Abbrechen". The button, Esc and
// the close box set the cancel flag (IsCancelled); the window stays until the operation removes it.
class CDiaStatus1Break : public CDiaStatus1 {
    Q_OBJECT
  public:
    explicit CDiaStatus1Break(QWidget* parent = nullptr);

    void SetText(const QString& text);
};

}  // namespace zv
