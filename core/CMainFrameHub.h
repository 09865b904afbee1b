#pragma once
#include <QString>
#include <QVariant>

class QWidget;

namespace zv {

// A user message between windows: its number (WM_USER + n) and two arguments. Texts travel by value.
struct CUserMessage {
    int message = 0;
    QVariant wParam;
    QVariant lParam;
};

// What windows of lower subsystems may ask of the main frame: they never call each other, they send or
// post user messages here. The main frame implements it; tests install a recording fake.
class CMainFrameHub {
  public:
    virtual ~CMainFrameHub() = default;

    // Delivers at once and returns the receiver's result (0 when no window handles it).
    virtual qintptr SendUserMessage(const CUserMessage& message) = 0;
    // Queues the message; it is delivered after the caller returns to the event loop.
    virtual void PostUserMessage(const CUserMessage& message) = 0;
    // The main window: parent of boxes, centre of progress windows. May be null (before the frame exists).
    virtual QWidget* MainWindow() const = 0;

    // The hub in use, or null when no main frame exists (dialogs then send nothing).
    static CMainFrameHub* Current();

  protected:
    friend class CMainFrameHubScope;
    static CMainFrameHub* s_current;
};

// Makes hub the current one for the lifetime of the object (the main frame, or a test's fake).
class CMainFrameHubScope {
  public:
    explicit CMainFrameHubScope(CMainFrameHub* hub) : m_previous(CMainFrameHub::s_current) {
        CMainFrameHub::s_current = hub;
    }
    ~CMainFrameHubScope() { CMainFrameHub::s_current = m_previous; }
    CMainFrameHubScope(const CMainFrameHubScope&) = delete;
    CMainFrameHubScope& operator=(const CMainFrameHubScope&) = delete;

  private:
    CMainFrameHub* m_previous;
};

}  // namespace zv
