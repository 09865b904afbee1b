/*
 * Takes each user message through a fixed sequence: first a check whether it is some window kind's
 * closed message, then the cases the frame handles itself, and last the general routing by the
 * window table. Window state lives in the window manager, and whatever needs the frame goes
 * through CFrameActions; the router itself remembers only whether full screen is on. Closing is
 * recursive, since a window takes the windows that need it along.
 */
#include "CMessageRouter.h"

#include <algorithm>

#include "CLogFile.h"
#include "CWindowManager.h"
#include "CommandIds.h"
#include "UserMessages.h"

namespace zv {

namespace {

bool Lists(const std::vector<int>& messages, int message) {
    return std::find(messages.begin(), messages.end(), message) != messages.end();
}

}  // namespace

qintptr CMessageRouter::Deliver(WindowKind kind, const CUserMessage& message) {
    return m_windows.Deliver(kind, message);
}

// A failed opening still counts as listed, because the flag is set before the attempt; Dispatch
// therefore does not log it as unreceived. Every listed window gets the message even after one has
// answered: answers 0, 5 and 7 yield 5.
CMessageRouter::CRouted CMessageRouter::Route(const CUserMessage& message, std::optional<WindowKind> except) {
    CRouted routed;
    for (WindowKind kind : m_windows.Kinds()) {
        const CWindowEntry* entry = m_windows.Entry(kind);
        const bool opens = Lists(entry->opensFor, message.message);
        if (kind == except || (!opens && !Lists(entry->receives, message.message))) continue;
        routed.listed = true;
        if (opens && !m_actions.OpenWindow(kind)) continue;
        const qintptr answer = Deliver(kind, message);
        if (routed.answer == 0) routed.answer = answer;
    }
    return routed;
}

// Route leaves out kind itself, so the closing window is not handed its own closed message. The
// dependents are closed before the open check, thus even when kind is already closed. For the same
// reason the needs relations must not form a cycle, or the recursion would not end.
void CMessageRouter::CloseWindow(WindowKind kind, bool destroy) {
    const CWindowEntry* entry = m_windows.Entry(kind);
    if (!entry) return;
    // The windows that show its data hear of it first (the light table stops loading), then close with it.
    Route({entry->closedMessage, destroy ? 1 : 0, 0}, kind);
    // Dependents are destroyed even if kind itself is only to be forgotten.
    for (WindowKind other : m_windows.Kinds())
        if (const CWindowEntry* dependent = m_windows.Entry(other); dependent && dependent->needs == kind)
            CloseWindow(other, true);
    if (!m_windows.IsOpen(kind)) return;
    m_windows.Forget(kind, destroy);
}

void CMessageRouter::BeginFullScreen(const CUserMessage& message) {
    // A repeated message leaves the bars alone but still reaches the image window.
    if (!m_fullScreen) m_actions.SetFullScreenBars(true);
    m_fullScreen = true;
    if (!m_actions.OpenWindow(WindowKind::Image)) return;
    // The frame switches first, so the image window handles the message already in full screen.
    m_windows.Frame(WindowKind::Image)->SetFullScreen(true);
    Deliver(WindowKind::Image, message);
}

void CMessageRouter::EndFullScreen(const CUserMessage& message) {
    if (!m_fullScreen) return;
    // Cleared before anything else is called, so an end message arriving meanwhile returns at
    // once. The bars come back even if the image window has been closed.
    m_fullScreen = false;
    m_actions.SetFullScreenBars(false);
    if (!m_windows.IsOpen(WindowKind::Image)) return;
    m_windows.Frame(WindowKind::Image)->SetFullScreen(false);
    Deliver(WindowKind::Image, message);
    Deliver(WindowKind::Folder, message);
}

std::optional<WindowKind> CMessageRouter::ClosedKind(int message) const {
    // Message 0 is excluded so that it cannot match an entry whose closedMessage is 0.
    for (WindowKind kind : m_windows.Kinds())
        if (message != 0 && m_windows.Entry(kind)->closedMessage == message) return kind;
    return std::nullopt;
}

qintptr CMessageRouter::Dispatch(const CUserMessage& message) {
    // Checked before the switch, because CloseWindow does its own routing of the closed message. A
    // wParam of 1 asks for destruction.
    if (const auto closedKind = ClosedKind(message.message)) {
        CloseWindow(*closedKind, message.wParam.toInt() == 1);
        return 0;
    }
    switch (message.message) {
        case UM_QUERY_WINDOW_AVAILABLE:
            return m_windows.HasWindow(WindowKind{message.wParam.toInt()}) ? 1 : 0;
        case UM_SHOW_SEARCH_RESULT: {
            // The text is the message's own copy; the picture window must not fill with its old query first.
            m_actions.SetFillOnOpen(false);
            // Filling is switched back on before the result is delivered, and also when the window
            // did not open, so later openings fill as usual.
            const bool open = m_actions.OpenWindow(WindowKind::Picture);
            m_actions.SetFillOnOpen(true);
            if (open) Deliver(WindowKind::Picture, message);
            return 0;
        }
        case UM_SHOW_HELP:
            m_actions.ShowHelp(message.wParam.toInt());
            return 0;
        case UM_PRINT_KEYWORD_LIST:
            m_actions.PrintKeywordList();
            return 0;
        case UM_IMAGE_FULLSCREEN:
            BeginFullScreen(message);
            return 0;
        case UM_IMAGE_FULLSCREEN_END:
            EndFullScreen(message);
            return 0;
        case UM_ROTATE_FLIP: {
            // The inverse of the codes in RotateOrFlip, so both must change together: code 2 runs
            // RotateLeft, which computes 2 again. Slot 0 only shifts the index, and the range
            // check below keeps it from being used.
            static const int commands[] = {0, Cmd::RotateRight, Cmd::RotateLeft, Cmd::MirrorHorizontal,
                                           Cmd::MirrorVertical};
            const int code = message.wParam.toInt();
            if (code >= 1 && code <= 4) m_actions.RunCommand(commands[code]);
            return 0;
        }
        case UM_SHOW_NAVIGATOR:
            m_actions.RunCommand(Cmd::Navigator);
            return 0;
        case UM_NAV_NEXT:
        case UM_NAV_FIRST:
        case UM_NAV_LAST:
        case UM_NAV_NEXT10:
        case UM_NAV_PREVIOUS:
        case UM_NAV_PREVIOUS10:
            Deliver(
                message.wParam.toInt() == kNavTargetPictureWindow ? WindowKind::Picture : WindowKind::Folder,
                message);
            return 0;
        case UM_NAV_BY_NUMBER:
            // Here wParam does not name the target: the picture window takes precedence while it
            // is open.
            Deliver(m_windows.IsOpen(WindowKind::Picture) ? WindowKind::Picture : WindowKind::Folder,
                    message);
            return 0;
        default:
            break;
    }
    const CRouted routed = Route(message, std::nullopt);
    // Tests listed and not the answer, since 0 is also what a receiving window may return.
    if (!routed.listed)
        CLogFile::GetInstance().Log(
            QStringLiteral("No window receives user message 0x%1").arg(message.message, 0, 16));
    return routed.answer;
}

}  // namespace zv
