#pragma once
#include <QObject>
#include <functional>

#include "IWebRunProgress.h"

namespace zv {

// Runs the web transfer's FTP steps on a thread of their own, so that no wait for a server holds the
// window's thread: the calling thread serves its events until the steps end (a Cancel is heard there and
// passed on by the run). What the steps report through this object reaches the run's progress on the
// calling thread, in order, before Run returns.
class CFtpWorker : public IWebRunProgress {
  public:
    explicit CFtpWorker(IWebRunProgress* target) : m_target(target) {}

    // work's result; an exception thrown by work is thrown here once the thread has ended.
    int Run(const std::function<int()>& work);

    void SetPartRange(int count) override;
    void SetPartPosition(int position) override;
    void SetTotalRange(int count) override;
    void StepTotal() override;
    void SetStatus(const QString& text) override;

  private:
    void Post(std::function<void(IWebRunProgress&)> call);

    IWebRunProgress* m_target;
    QObject m_receiver;  // lives on the calling thread
};

}  // namespace zv
