#pragma once
#include <QPointer>
#include <QWidget>
#include <functional>

namespace zv {

// Disables a form while it works and enables it again however the scope ends (an error included), so
// that a failed action never leaves a window that takes no input.
class CFormDisabler {
  public:
    // Disables widget and enables it again.
    explicit CFormDisabler(QWidget* widget);
    // Calls enable(false) now and enable(true) at the end; enable only switches widgets (it must not
    // throw: it runs while an error passes).
    explicit CFormDisabler(std::function<void(bool)> enable);
    ~CFormDisabler();
    CFormDisabler(const CFormDisabler&) = delete;
    CFormDisabler& operator=(const CFormDisabler&) = delete;

  private:
    std::function<void(bool)> m_enable;
};

}  // namespace zv
