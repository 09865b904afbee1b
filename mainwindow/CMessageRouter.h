#pragma once
#include "CMainFrameHub.h"
#include "WindowKinds.h"

namespace zv {

class CWindowManager;

// What the message router asks of the main frame.
class CFrameActions {
  public:
    virtual ~CFrameActions() = default;
    // Opens or activates the window of kind (its opening command); true when it is open afterwards.
    virtual bool OpenWindow(WindowKind kind) = 0;
    virtual void RunCommand(int id) = 0;
    virtual void ShowHelp(int topic) = 0;
    // Hides tool bar and status bar for full screen, or shows them again.
    virtual void SetFullScreenBars(bool fullScreen) = 0;
    virtual void SetFillOnOpen(bool fill) = 0;
    // Prints the keyword list on the frame's printer.
    virtual void PrintKeywordList() = 0;
};

// The main frame's user-message hub: it routes every message of the table to the open windows concerned
// (the forms receive them through CUserMessageReceiver) and carries out the main frame's own part (opening
// windows first, closing cascades, help, full screen, commands). A message whose target is closed is
// ignored and answers 0.
class CMessageRouter {
  public:
    CMessageRouter(CWindowManager& windows, CFrameActions& actions)
        : m_windows(windows), m_actions(actions) {}

    qintptr Dispatch(const CUserMessage& message);
    // The closed-message handler of a kind: destroys the window first when destroy is set, closes the
    // windows that depend on it and forgets it.
    void CloseWindow(WindowKind kind, bool destroy);
    bool IsFullScreen() const { return m_fullScreen; }

  private:
    qintptr Deliver(WindowKind kind, const CUserMessage& message);
    void BeginFullScreen(const CUserMessage& message);
    void EndFullScreen(const CUserMessage& message);

    CWindowManager& m_windows;
    CFrameActions& m_actions;
    bool m_fullScreen = false;
};

}  // namespace zv
