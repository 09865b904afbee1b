/*
 * Sends requests to the main frame through its current hub, looked up on each call, so callers
 * hold no pointer.
 */
#include "HelpTopic.h"

#include "CMainFrameHub.h"
#include "UserMessages.h"

namespace zv {

void SendHelpTopic(int topic) {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({UM_SHOW_HELP, topic, 0});
}

void SendMainFrameNotice(int message) {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({message, 0, 0});
}

}  // namespace zv
