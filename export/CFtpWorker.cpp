/*
 * Runs a piece of work on a second thread while the caller stays in an event loop, and carries its
 * progress reports back. Each report is wrapped into a call and queued to m_receiver, whose thread
 * then makes it on the real target. The quit of the loop is queued the same way, after the work
 * has ended. The object must therefore be created on the thread that calls Run.
 */
#include "CFtpWorker.h"

#include <QEventLoop>
#include <exception>
#include <thread>

namespace zv {

int CFtpWorker::Run(const std::function<int()>& work) {
    QEventLoop loop;
    int result = 0;
    std::exception_ptr failure;
    std::thread thread([&] {
        try {
            result = work();
        } catch (...) {
            // An exception leaving a std::thread's function would end the process, so it is kept
            // and thrown again on the calling thread.
            failure = std::current_exception();
        }
        // Queued behind every report of the steps: they are all shown when the loop ends.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // As quit is a queued event, work that ends before the loop starts still ends it: the event
    // waits until exec serves it.
    loop.exec();
    // Only after the join may result and failure be read, as the other thread writes them without
    // a lock.
    thread.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
    return result;
}

void CFtpWorker::Post(std::function<void(IWebRunProgress&)> call) {
    if (m_target == nullptr) {
        return;
    }
    // The lambda owns copies of the target pointer and the call, because the reporting function
    // has returned long before it runs.
    QMetaObject::invokeMethod(
        &m_receiver, [target = m_target, call = std::move(call)] { call(*target); }, Qt::QueuedConnection);
}

void CFtpWorker::SetPartRange(int count) {
    Post([count](IWebRunProgress& target) { target.SetPartRange(count); });
}

void CFtpWorker::SetPartPosition(int position) {
    Post([position](IWebRunProgress& target) { target.SetPartPosition(position); });
}

void CFtpWorker::SetTotalRange(int count) {
    Post([count](IWebRunProgress& target) { target.SetTotalRange(count); });
}

void CFtpWorker::StepTotal() {
    Post([](IWebRunProgress& target) { target.StepTotal(); });
}

void CFtpWorker::SetStatus(const QString& text) {
    Post([text](IWebRunProgress& target) { target.SetStatus(text); });
}

}  // namespace zv
