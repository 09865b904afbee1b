#pragma once
#include <cstdint>

namespace zv {

constexpr int WM_USER = 0x400;

// Numbers of the user messages (WM_USER + n) that windows send or post to the main frame, and of the few
// that go straight from a child to its parent. Texts travel as QString values inside CUserMessage. The
// line above each message says what its two arguments carry; a message answers 0 unless its line says else.
enum UserMessage : int {
    // wParam 0; lParam 0. Opens or activates the picture window.
    UM_OPEN_PICTURE_WINDOW = 0x401,
    // wParam 1: close the window, 0: it is being destroyed; lParam 0.
    UM_PICTURE_WINDOW_CLOSED = 0x402,
    // wParam 0 (1 from the objects window, not read); lParam 0.
    UM_RELOAD_PICTURE_PAGES = 0x403,
    // wParam a QVariantList of the folder links (LBF_Nr) removed with the deleted pictures; lParam 0.
    UM_PICTURE_DELETED = 0x405,
    // wParam 0; lParam 0.
    UM_REFRESH_PICTURE_ROWS = 0x406,
    // wParam 0; lParam 0. From a detail page to its picture window.
    UM_PICTURE_MODIFIED = 0x407,
    // wParam 0; lParam 0.
    UM_PICTURE_SELECTION_CHANGED = 0x408,
    // wParam 1: close the window, 0: it is being destroyed; lParam 0.
    UM_OBJECT_WINDOW_CLOSED = 0x40A,
    // wParam the object type; lParam the object number to select, or -1.
    UM_OPEN_OBJECT_WINDOW = 0x40B,
    // wParam 1: close the window, 0: it is being destroyed; lParam 0.
    UM_KEYWORD_WINDOW_CLOSED = 0x414,
    // wParam the keyword name (QString); lParam the keyword number (ST_Nummer).
    UM_KEYWORD_ADDED = 0x415,
    // wParam the old keyword name; lParam the new name (both QString).
    UM_KEYWORD_CHANGED = 0x416,
    // wParam the keyword name (QString); lParam 0.
    UM_KEYWORD_DELETED = 0x417,
    // wParam the keyword number (ST_Nummer) or -1; lParam 0.
    UM_SHOW_KEYWORD = 0x418,
    // wParam 0; lParam 0.
    UM_NEW_KEYWORD = 0x419,
    // wParam the keyword name (QString); lParam the keyword number. Reaches the keyword window too.
    UM_KEYWORD_ADDED_ALL = 0x41A,
    // wParam the old keyword name; lParam the new name (both QString).
    UM_KEYWORD_CHANGED_ALL = 0x41B,
    // wParam the keyword name (QString); lParam 0.
    UM_KEYWORD_DELETED_ALL = 0x41C,
    // wParam 1: close the window, 0: it is being destroyed; lParam 0.
    UM_PROSEARCH_WINDOW_CLOSED = 0x41E,
    // Posted. wParam the search's SQL text (QString, empty: all pictures); lParam 0.
    UM_SHOW_SEARCH_RESULT = 0x41F,
    // wParam the help topic (0: contents); lParam 0.
    UM_SHOW_HELP = 0x42B,
    // wParam 1: close the window, 0: it is being destroyed; lParam 0.
    UM_IMAGE_WINDOW_CLOSED = 0x432,
    // Posted. wParam the picture (BI_Nr); lParam its image parameters (CShownImageParams, -1: stored).
    UM_SHOW_PICTURE_IMAGE = 0x433,
    // wParam the clockwise quarter turns; lParam the mirror flag.
    UM_ROTATION_CHANGED = 0x434,
    // wParam 1: clockwise, other: counter-clockwise; lParam 0.
    UM_IMAGE_ROTATE = 0x435,
    // wParam 1: horizontally, other: vertically; lParam 0.
    UM_IMAGE_FLIP = 0x436,
    // Posted to the picture window after an import. wParam 0; lParam 0.
    UM_SHOW_NEW_PICTURES = 0x437,
    // wParam the image file's full path (QString); lParam 0.
    UM_SHOW_IMAGE_FILE = 0x438,
    // wParam 0; lParam 0. Sent before an image file is deleted.
    UM_RELEASE_IMAGE_FILE = 0x439,
    // wParam the picture (BI_Nr); lParam its image parameters (-1: stored orientation).
    UM_SHOW_THUMB_IMAGE = 0x43A,
    // wParam 0; lParam 0.
    UM_RELOAD_MEDIA = 0x43B,
    // wParam 1: close the window, 0: it is being destroyed; lParam 0.
    UM_QUICKSEARCH_WINDOW_CLOSED = 0x43C,
    // wParam 1: close the window, 0: it is being destroyed; lParam 0.
    UM_FOLDER_WINDOW_CLOSED = 0x43D,
    // wParam 0; lParam 0. Answers 1 when the folder window has a folder selected.
    UM_QUERY_FOLDER_SELECTED = 0x43E,
    // wParam the pictures of one command (QVariantList of BI_Nr); lParam 0.
    UM_ADD_PICTURES_TO_FOLDER = 0x43F,
    // Posted. wParam the picture (BI_Nr); lParam -1.
    UM_SELECT_PICTURE = 0x440,
    // wParam 0; lParam 0. Answers one of the kQuerySave values below.
    UM_QUERY_SAVE_PICTURE = 0x442,
    // Posted. wParam 0; lParam 0.
    UM_THUMBS_DISCARD_CHANGES = 0x443,
    // wParam the full-screen mode (1 manual, 2 automatic slide show); lParam 0.
    UM_IMAGE_FULLSCREEN = 0x446,
    // wParam 0; lParam 0.
    UM_IMAGE_FULLSCREEN_END = 0x447,
    // wParam 0: next picture, 1: previous picture; lParam 0.
    UM_FOLDER_STEP = 0x448,
    // wParam 0; lParam 0.
    UM_OPEN_LIGHT_TABLE = 0x450,
    // wParam 1: close the window, 0: it is being destroyed; lParam 0.
    UM_LIGHT_TABLE_CLOSED = 0x451,
    // wParam 0; lParam 0. Returns once the light table's loader has stopped.
    UM_THUMBS_STOP_LOADING = 0x452,
    // Posted. wParam the sender's list control (QObject*); lParam 0: picture list, 1: folder list.
    UM_THUMBS_LINK_LIST = 0x453,
    // wParam the picture (BI_Nr); lParam -1.
    UM_SELECT_PICTURE_ALL = 0x454,
    // Posted. wParam 1 clockwise, 2 counter-clockwise, 3 mirror horizontally, 4 vertically; lParam 0.
    UM_ROTATE_FLIP = 0x455,
    // Posted. wParam the picture whose thumbnail was made anew (BI_Nr), 0 when several were; lParam 0.
    UM_THUMBNAILS_MADE = 0x456,
    // From a wizard page to its wizard. wParam 1: busy, 0: idle; lParam 0.
    UM_WIZARD_PAGE_BUSY = 0x45A,
    // Posted from a wizard page to its wizard. wParam and lParam not used.
    UM_WIZARD_CLOSE = 0x45B,
    // Posted. wParam 0; lParam 0.
    UM_SHOW_NAVIGATOR = 0x464,
    // Posted. wParam the navigation target (kNavTargetPictureWindow or the folder window); lParam 0.
    UM_NAV_NEXT = 0x478,
    // Posted. wParam the navigation target; lParam 0.
    UM_NAV_FIRST = 0x479,
    // Posted. wParam the navigation target; lParam 0.
    UM_NAV_LAST = 0x47A,
    // Posted. wParam the navigation target; lParam 0.
    UM_NAV_NEXT10 = 0x47B,
    // Posted. wParam the navigation target; lParam 0.
    UM_NAV_PREVIOUS = 0x47C,
    // Posted. wParam the navigation target; lParam 0.
    UM_NAV_PREVIOUS10 = 0x47D,
    // Posted. wParam not used; lParam the picture number as QString, or 0: ask for one.
    UM_NAV_BY_NUMBER = 0x47E,
    // wParam 0; lParam 0.
    UM_LIST_HEADER_RCLICK = 0x47F,
    // Posted by the keyword window to the hub, which prints the keyword list. wParam 0; lParam 0.
    UM_PRINT_KEYWORD_LIST = 0x480,
    // Asks whether a window kind can open (a library registered it). wParam the WindowKind as int;
    // lParam 0. Answers 1 or 0.
    UM_QUERY_WINDOW_AVAILABLE = 0x481,
    // Sent or posted after the keyword tree changed (its editor, a delete run, the tree merge): the picture
    // window loads its tree again. wParam 0; lParam 0.
    UM_RELOAD_KEYWORD_TREE = 0x482,
    // From the drag-and-drop tree to its parent dialog. wParam 0; lParam 0.
    UM_TREE_DROP_DONE = 0x7E8,
};

// Navigation target (wParam of the UM_NAV_ messages): the picture window; any other value means the
// picture-folder window.
inline constexpr int kNavTargetPictureWindow = 1;

// Results of UM_QUERY_SAVE_PICTURE.
inline constexpr int kQuerySaveNothing = 0;
inline constexpr int kQuerySaveDiscarded = 247;
inline constexpr int kQuerySaveSaved = 511;
inline constexpr int kQuerySaveFailed = 133;

// The image parameters of a picture, packed into lParam of UM_SHOW_PICTURE_IMAGE and UM_SHOW_THUMB_IMAGE:
// bits 0-7 clockwise quarter turns, bits 8-15 mirror flag, bits 16-23 source list (1 picture window,
// 0 picture-folder window). A negative value means "use the orientation stored with the picture".
struct CShownImageParams {
    int turns = -1;
    int mirror = -1;
    int source = 0;

    bool UsesStoredOrientation() const { return turns < 0; }

    static std::int32_t Pack(int turns, int mirror, int source) {
        return static_cast<std::int32_t>((turns & 0xFF) | ((mirror & 0xFF) << 8) | ((source & 0xFF) << 16));
    }
    static CShownImageParams Unpack(std::int64_t lParam) {
        if (lParam < 0) return CShownImageParams{};
        return CShownImageParams{static_cast<int>(lParam & 0xFF), static_cast<int>((lParam >> 8) & 0xFF),
                                 static_cast<int>((lParam >> 16) & 0xFF)};
    }
};

}  // namespace zv
