#pragma once
#include <optional>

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

// The main frame's user-message hub: it routes a message to the open windows whose entries list it (the
// forms receive them through CUserMessageReceiver), opening first the kinds that open for it, and carries
// out the main frame's own part (closing, help, full screen, commands, targets named by the message). A
// message whose target is closed is ignored and answers 0; one that no entry lists is logged.
class CMessageRouter {
  public:
    CMessageRouter(CWindowManager& windows, CFrameActions& actions)
        : m_windows(windows), m_actions(actions) {}

    qintptr Dispatch(const CUserMessage& message);
    // The closed-message handler of a kind: the windows that receive its closed message are handed it and
    // the windows that need it close; then it is forgotten, destroyed first when destroy is set.
    void CloseWindow(WindowKind kind, bool destroy);
    bool IsFullScreen() const { return m_fullScreen; }

  private:
    qintptr Deliver(WindowKind kind, const CUserMessage& message);
    struct CRouted {
        // Whether an entry lists the message.
        bool listed = false;
        // The first answer that is not 0.
        qintptr answer = 0;
    };
    // Hands message to every window but except whose entry lists it: opened first for the kinds that open
    // for it, while open for those that receive it.
    CRouted Route(const CUserMessage& message, std::optional<WindowKind> except);
    std::optional<WindowKind> ClosedKind(int message) const;
    void BeginFullScreen(const CUserMessage& message);
    void EndFullScreen(const CUserMessage& message);

    CWindowManager& m_windows;
    CFrameActions& m_actions;
    bool m_fullScreen = false;
};

}  // namespace zv
