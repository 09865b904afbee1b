#pragma once
#include <QString>

namespace zv {

// What the web runs show while they work: the part bar (rows of the current step), the total bar (one
// step per uploaded file) and the status line. The transfer page implements it; a run without a page
// passes none.
class IWebRunProgress {
  public:
    virtual ~IWebRunProgress() = default;

    // The part bar's range becomes 0 to count and its position 0.
    virtual void SetPartRange(int count) = 0;
    virtual void SetPartPosition(int position) = 0;
    // The total bar's range becomes 0 to count and its position 0 (the runs that only write files leave
    // it alone).
    virtual void SetTotalRange(int count) { Q_UNUSED(count); }
    // The total bar moves one step on.
    virtual void StepTotal() = 0;
    virtual void SetStatus(const QString& text) = 0;
};

}  // namespace zv
