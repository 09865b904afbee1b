#pragma once
#include "CProgressWindow.h"

namespace zv {

// Progress window with one bar (range 0..100 and position 0 when created).
class CDiaStatus1 : public CProgressWindow {
    Q_OBJECT
  public:
    // parent: the window it is centred over (the main window when none).
    explicit CDiaStatus1(QWidget* parent = nullptr);

    // Range 0..n; the position stays.
    void SetRange(int n);
    void SetPos(int pos);
    // One position further; the bar stops at its upper end.
    void Step();
    // Step, then lets the window paint while an operation runs (user input waits).
    void StepAndPaint();

  protected:
    CDiaStatus1(const QString& templateName, int cancelButtonId, QWidget* parent);
    bool OnInitDialog() override;
};

}  // namespace zv
