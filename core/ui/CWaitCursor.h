#pragma once

namespace zv {

// Shows the wait cursor for its lifetime, however the scope ends (an error included).
class CWaitCursor {
  public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

}  // namespace zv
