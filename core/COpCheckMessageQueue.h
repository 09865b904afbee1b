#pragma once

namespace zv {

// The message pump that long loops on the user-interface thread call between items, so that windows
// repaint and a Cancel button can be pressed. Any handler may run inside the call.
class COpCheckMessageQueue {
  public:
    static int PumpMessages();
};

}  // namespace zv
