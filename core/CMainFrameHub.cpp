/*
 * Holds the current hub pointer, null until a CMainFrameHubScope sets it.
 */
#include "CMainFrameHub.h"

namespace zv {

CMainFrameHub* CMainFrameHub::s_current = nullptr;

CMainFrameHub* CMainFrameHub::Current() {
    return s_current;
}

}  // namespace zv
