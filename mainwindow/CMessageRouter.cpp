#include "CMessageRouter.h"

#include "CWindowManager.h"
#include "CommandIds.h"
#include "UserMessages.h"

namespace zv {

qintptr CMessageRouter::Deliver(WindowKind kind, const CUserMessage& message) {
    return m_windows.Deliver(kind, message);
}

void CMessageRouter::CloseWindow(WindowKind kind, bool destroy) {
    const CUserMessage closing{KindInfo(kind).closedMessage, destroy ? 1 : 0, 0};
    switch (kind) {
        case WindowKind::Picture:
            Deliver(WindowKind::LightTable, CUserMessage{UM_THUMBS_STOP_LOADING, 0, 0});
            CloseWindow(WindowKind::LightTable, true);
            CloseWindow(WindowKind::Image, true);
            break;
        case WindowKind::LightTable:
            if (destroy) Deliver(WindowKind::LightTable, CUserMessage{UM_THUMBS_STOP_LOADING, 0, 0});
            break;
        case WindowKind::Folder:
            // The light table stops loading and drops the folder list it may show.
            Deliver(WindowKind::LightTable, closing);
            break;
        default:
            break;
    }
    if (!m_windows.IsOpen(kind)) return;
    m_windows.Forget(kind, destroy);
}

void CMessageRouter::BeginFullScreen(const CUserMessage& message) {
    if (!m_fullScreen) m_actions.SetFullScreenBars(true);
    m_fullScreen = true;
    if (!m_actions.OpenWindow(WindowKind::Image)) return;
    m_windows.Frame(WindowKind::Image)->SetFullScreen(true);
    Deliver(WindowKind::Image, message);
}

void CMessageRouter::EndFullScreen(const CUserMessage& message) {
    if (!m_fullScreen) return;
    m_fullScreen = false;
    m_actions.SetFullScreenBars(false);
    if (!m_windows.IsOpen(WindowKind::Image)) return;
    m_windows.Frame(WindowKind::Image)->SetFullScreen(false);
    Deliver(WindowKind::Image, message);
    Deliver(WindowKind::Folder, message);
}

qintptr CMessageRouter::Dispatch(const CUserMessage& message) {
    if (const auto closedKind = KindForClosedMessage(message.message)) {
        CloseWindow(*closedKind, message.wParam.toInt() == 1);
        return 0;
    }
    switch (message.message) {
        case UM_OPEN_PICTURE_WINDOW:
            m_actions.OpenWindow(WindowKind::Picture);
            return 0;
        case UM_RELOAD_PICTURE_PAGES:
        case UM_REFRESH_PICTURE_ROWS:
        case UM_PICTURE_SELECTION_CHANGED:
        case UM_KEYWORD_ADDED:
        case UM_KEYWORD_CHANGED:
        case UM_KEYWORD_DELETED:
        case UM_RELOAD_MEDIA:
        case UM_SELECT_PICTURE:
        case UM_LIST_HEADER_RCLICK:
        case UM_SHOW_NEW_PICTURES:
        case UM_RELOAD_KEYWORD_TREE:
            Deliver(WindowKind::Picture, message);
            return 0;
        case UM_QUERY_SAVE_PICTURE:
            return Deliver(WindowKind::Picture, message);
        case UM_PICTURE_DELETED:
        case UM_ADD_PICTURES_TO_FOLDER:
        case UM_FOLDER_STEP:
            Deliver(WindowKind::Folder, message);
            return 0;
        case UM_QUERY_FOLDER_SELECTED:
            return Deliver(WindowKind::Folder, message) != 0 ? 1 : 0;
        case UM_OPEN_OBJECT_WINDOW:
            if (m_actions.OpenWindow(WindowKind::Object)) Deliver(WindowKind::Object, message);
            return 0;
        case UM_QUERY_WINDOW_AVAILABLE: {
            const int kind = message.wParam.toInt();
            for (WindowKind known : kAllWindowKinds)
                if (static_cast<int>(known) == kind) return m_windows.HasWindow(known) ? 1 : 0;
            return 0;
        }
        case UM_SHOW_KEYWORD:
        case UM_NEW_KEYWORD:
            if (m_actions.OpenWindow(WindowKind::Keyword)) Deliver(WindowKind::Keyword, message);
            return 0;
        case UM_KEYWORD_ADDED_ALL:
        case UM_KEYWORD_CHANGED_ALL:
        case UM_KEYWORD_DELETED_ALL:
            Deliver(WindowKind::Picture, message);
            Deliver(WindowKind::Keyword, message);
            return 0;
        case UM_SHOW_SEARCH_RESULT: {
            // The text is the message's own copy; the picture window must not fill with its old query first.
            m_actions.SetFillOnOpen(false);
            const bool open = m_actions.OpenWindow(WindowKind::Picture);
            m_actions.SetFillOnOpen(true);
            if (open) Deliver(WindowKind::Picture, message);
            return 0;
        }
        case UM_SHOW_HELP:
            m_actions.ShowHelp(message.wParam.toInt());
            return 0;
        case UM_SHOW_PICTURE_IMAGE:
            Deliver(WindowKind::Image, message);
            Deliver(WindowKind::LightTable, message);
            return 0;
        case UM_ROTATION_CHANGED:
            Deliver(WindowKind::Picture, message);
            Deliver(WindowKind::LightTable, message);
            return 0;
        case UM_IMAGE_ROTATE:
        case UM_IMAGE_FLIP:
        case UM_SHOW_IMAGE_FILE:
        case UM_RELEASE_IMAGE_FILE:
        case UM_SHOW_THUMB_IMAGE:
            Deliver(WindowKind::Image, message);
            return 0;
        case UM_THUMBS_DISCARD_CHANGES:
        case UM_THUMBS_STOP_LOADING:
        case UM_THUMBS_LINK_LIST:
            Deliver(WindowKind::LightTable, message);
            return 0;
        case UM_SELECT_PICTURE_ALL:
            Deliver(WindowKind::Picture, message);
            Deliver(WindowKind::Folder, message);
            return 0;
        case UM_IMAGE_FULLSCREEN:
            BeginFullScreen(message);
            return 0;
        case UM_IMAGE_FULLSCREEN_END:
            EndFullScreen(message);
            return 0;
        case UM_OPEN_LIGHT_TABLE:
            m_actions.OpenWindow(WindowKind::LightTable);
            return 0;
        case UM_ROTATE_FLIP: {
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
            Deliver(m_windows.IsOpen(WindowKind::Picture) ? WindowKind::Picture : WindowKind::Folder,
                    message);
            return 0;
        default:
            return 0;
    }
}

}  // namespace zv
