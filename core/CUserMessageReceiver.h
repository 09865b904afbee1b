#pragma once
#include "CMainFrameHub.h"

namespace zv {

// Implemented by the form inside a child window: the main frame passes it the user messages that concern
// that window (after routing them by the message's table) and returns what it answers.
class CUserMessageReceiver {
  public:
    virtual ~CUserMessageReceiver() = default;
    virtual qintptr OnUserMessage(const CUserMessage& message) = 0;
};

// Implemented by the form inside a child window that handles menu commands itself. The main frame offers
// every command to the active window first, as the framework's command routing did.
class CCommandTarget {
  public:
    virtual ~CCommandTarget() = default;
    // True when the window handled the command (the main frame then does nothing more).
    virtual bool OnCommand(int id) = 0;
    // Whether the window handles the command at all and, if so, whether it is enabled now.
    virtual bool HandlesCommand(int id, bool* enabled) const = 0;
};

}  // namespace zv
