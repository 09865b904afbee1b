#pragma once
#include "CIntervalGate.h"

namespace zv {

class CDiaStatus1;

// The progress of one run over many rows: moves the bar (when there is one) and pumps the message queue
// every few milliseconds rather than per row, so that the window stays alive at little cost.
class CRunProgress {
  public:
    // Sets the window's range to range and its position to 0.
    CRunProgress(CDiaStatus1* window, int range);

    // One row further.
    void Advance();
    // A step inside a row: pumps when due.
    void Pump();
    // Shows the count reached.
    void Finish();

  private:
    CDiaStatus1* m_window;
    int m_count = 0;
    CIntervalGate m_due;
};

}  // namespace zv
