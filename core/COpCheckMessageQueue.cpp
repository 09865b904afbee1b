/*
 * Runs the Qt event loop on behalf of long loops and postpones actions while a write run is open.
 * All state is per thread: CWriteRunScope counts the open runs, Process counts the pumps made
 * inside them, and AfterRun collects actions that the last scope to close hands to the event loop.
 */
#include "COpCheckMessageQueue.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

namespace zv {

namespace {

// The user-interface thread's state; runs on other threads never pump.
thread_local int t_writeRuns = 0;
thread_local int t_pumping = 0;
thread_local std::vector<std::function<void()>> t_afterRun;

class CPumping {
  public:
    CPumping() { ++t_pumping; }
    ~CPumping() { --t_pumping; }
    CPumping(const CPumping&) = delete;
    CPumping& operator=(const CPumping&) = delete;
};

// A negative maxTime means no time limit; PumpMessages passes -1 and PumpOnce 0.
void Process(QEventLoop::ProcessEventsFlags flags, int maxTime) {
    if (t_writeRuns == 0) {
        if (maxTime < 0)
            QCoreApplication::processEvents(flags);
        else
            QCoreApplication::processEvents(flags, maxTime);
        return;
    }
    // Counted by scope, so an exception leaving processEvents cannot keep IsWriteRunPumping true.
    const CPumping pumping;
    flags |= QEventLoop::ExcludeUserInputEvents;
    if (maxTime < 0)
        QCoreApplication::processEvents(flags);
    else
        QCoreApplication::processEvents(flags, maxTime);
}

}  // namespace

int COpCheckMessageQueue::PumpMessages(QEventLoop::ProcessEventsFlags flags) {
    Process(flags, -1);
    return 0;
}

void COpCheckMessageQueue::PumpOnce() {
    Process(QEventLoop::AllEvents, 0);
}

bool COpCheckMessageQueue::IsWriteRunPumping() {
    return t_pumping > 0;
}

void COpCheckMessageQueue::AfterRun(std::function<void()> action) {
    if (t_writeRuns == 0) {
        action();
        return;
    }
    t_afterRun.push_back(std::move(action));
}

CWriteRunScope::CWriteRunScope() {
    ++t_writeRuns;
}

CWriteRunScope::~CWriteRunScope() {
    // With two nested scopes the inner one only lowers the count from 2 to 1; the list waits for
    // the outer.
    if (--t_writeRuns > 0 || t_afterRun.empty()) return;
    // From the event loop, not from inside the ending run (it may be unwinding).
    QCoreApplication* app = QCoreApplication::instance();
    for (auto& action : std::exchange(t_afterRun, {}))
        if (app) QMetaObject::invokeMethod(app, std::move(action), Qt::QueuedConnection);
}

}  // namespace zv
