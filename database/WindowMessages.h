#pragma once

namespace zv {

// How a loop over many rows lets the user interface run between two rows.
enum class EMessageHandling {
    OneMessage,   // handle what is waiting once
    AllMessages,  // handle until nothing is waiting
    Pump,         // the application's message pump
};

// Lets the window system run once as the loop asks; does nothing without an application object. The
// message pump that callers give a record object's delete loops.
void HandleWindowMessages(EMessageHandling how);

}  // namespace zv
