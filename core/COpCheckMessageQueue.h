#pragma once
#include <QEventLoop>
#include <functional>

namespace zv {

// The message pump that long loops on the user-interface thread call between items, so that windows
// repaint and a Cancel button can be pressed.
//
// A run that holds a transaction across the pump marks itself with a CWriteRunScope. While one is open,
// the pump holds user input back (it is handled after the run) and the entry points of the program
// (commands, posted user messages) that a timer or a posted event reaches meanwhile are put off with
// AfterRun: a write started inside the pump would join the run's transaction and be undone by its
// rollback.
class COpCheckMessageQueue {
  public:
    static int PumpMessages(QEventLoop::ProcessEventsFlags flags = QEventLoop::AllEvents);
    // One pass over what is waiting, as PumpMessages.
    static void PumpOnce();
    // True while a run that holds a transaction lets the event loop run.
    static bool IsWriteRunPumping();
    // Runs action from the event loop once no run holds a transaction any more; at once when none does.
    static void AfterRun(std::function<void()> action);
};

// Marks a run that holds a transaction while it pumps (see COpCheckMessageQueue).
class CWriteRunScope {
  public:
    CWriteRunScope();
    ~CWriteRunScope();
    CWriteRunScope(const CWriteRunScope&) = delete;
    CWriteRunScope& operator=(const CWriteRunScope&) = delete;
};

}  // namespace zv
