#pragma once
#include <cstdint>

namespace zv {

constexpr int WM_USER = 0x400;

// Numbers of the user messages (WM_USER + n) that windows send or post to the main frame, and of the few
// that go straight from a child to its parent. Texts travel as QString values inside CUserMessage.
enum UserMessage : int {
    UM_OPEN_PICTURE_WINDOW = 0x401,
    UM_PICTURE_WINDOW_CLOSED = 0x402,
    UM_RELOAD_PICTURE_PAGES = 0x403,
    UM_PICTURE_DELETED = 0x405,
    UM_REFRESH_PICTURE_ROWS = 0x406,
    UM_PICTURE_MODIFIED = 0x407,
    UM_PICTURE_SELECTION_CHANGED = 0x408,
    UM_OBJECT_WINDOW_CLOSED = 0x40A,
    UM_OPEN_OBJECT_WINDOW = 0x40B,
    UM_KEYWORD_WINDOW_CLOSED = 0x414,
    UM_KEYWORD_ADDED = 0x415,
    UM_KEYWORD_CHANGED = 0x416,
    UM_KEYWORD_DELETED = 0x417,
    UM_SHOW_KEYWORD = 0x418,
    UM_NEW_KEYWORD = 0x419,
    UM_KEYWORD_ADDED_ALL = 0x41A,
    UM_KEYWORD_CHANGED_ALL = 0x41B,
    UM_KEYWORD_DELETED_ALL = 0x41C,
    UM_PROSEARCH_WINDOW_CLOSED = 0x41E,
    UM_SHOW_SEARCH_RESULT = 0x41F,
    UM_SHOW_HELP = 0x42B,
    UM_IMAGE_WINDOW_CLOSED = 0x432,
    UM_SHOW_PICTURE_IMAGE = 0x433,
    UM_ROTATION_CHANGED = 0x434,
    UM_IMAGE_ROTATE = 0x435,
    UM_IMAGE_FLIP = 0x436,
    UM_SHOW_NEW_PICTURES = 0x437,
    UM_SHOW_IMAGE_FILE = 0x438,
    UM_RELEASE_IMAGE_FILE = 0x439,
    UM_SHOW_THUMB_IMAGE = 0x43A,
    UM_RELOAD_MEDIA = 0x43B,
    UM_QUICKSEARCH_WINDOW_CLOSED = 0x43C,
    UM_FOLDER_WINDOW_CLOSED = 0x43D,
    UM_QUERY_FOLDER_SELECTED = 0x43E,
    UM_ADD_PICTURES_TO_FOLDER = 0x43F,  // wParam: the pictures of one command, a QVariantList of BI_Nr
    UM_SELECT_PICTURE = 0x440,
    UM_QUERY_SAVE_PICTURE = 0x442,
    UM_THUMBS_DISCARD_CHANGES = 0x443,
    UM_IMAGE_FULLSCREEN = 0x446,
    UM_IMAGE_FULLSCREEN_END = 0x447,
    UM_FOLDER_STEP = 0x448,
    UM_OPEN_LIGHT_TABLE = 0x450,
    UM_LIGHT_TABLE_CLOSED = 0x451,
    UM_THUMBS_STOP_LOADING = 0x452,
    UM_THUMBS_LINK_LIST = 0x453,
    UM_SELECT_PICTURE_ALL = 0x454,
    UM_ROTATE_FLIP = 0x455,
    UM_WIZARD_PAGE_BUSY = 0x45A,
    UM_WIZARD_CLOSE = 0x45B,
    UM_SHOW_NAVIGATOR = 0x464,
    UM_NAV_NEXT = 0x478,
    UM_NAV_FIRST = 0x479,
    UM_NAV_LAST = 0x47A,
    UM_NAV_NEXT10 = 0x47B,
    UM_NAV_PREVIOUS = 0x47C,
    UM_NAV_PREVIOUS10 = 0x47D,
    UM_NAV_BY_NUMBER = 0x47E,
    UM_LIST_HEADER_RCLICK = 0x47F,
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
struct CImageParams {
    int turns = -1;
    int mirror = -1;
    int source = 0;

    bool UsesStoredOrientation() const { return turns < 0; }

    static std::int32_t Pack(int turns, int mirror, int source) {
        return static_cast<std::int32_t>((turns & 0xFF) | ((mirror & 0xFF) << 8) | ((source & 0xFF) << 16));
    }
    static CImageParams Unpack(std::int64_t lParam) {
        if (lParam < 0) return CImageParams{};
        return CImageParams{static_cast<int>(lParam & 0xFF), static_cast<int>((lParam >> 8) & 0xFF),
                            static_cast<int>((lParam >> 16) & 0xFF)};
    }
};

}  // namespace zv
