#pragma once

namespace zv {

// Asks the main frame to show the help page of topic (UM_SHOW_HELP); nothing when no main frame exists.
void SendHelpTopic(int topic);

// Sends a user message with both arguments 0 to the main frame; nothing when no main frame exists.
void SendMainFrameNotice(int message);

}  // namespace zv
