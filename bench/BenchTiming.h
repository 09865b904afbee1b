#pragma once
#include <functional>

namespace zv::bench {

// The time action takes, in milliseconds.
double TimeMs(const std::function<void()>& action);
// Runs the event loop for ms milliseconds.
void RunEventLoop(int ms);

}  // namespace zv::bench
