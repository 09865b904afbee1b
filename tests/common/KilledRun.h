#pragma once
#include <functional>

namespace zv::test {

// Called by a run at the moments it may be killed; each call counts one.
using KillPoint = std::function<void()>;

// Runs work in a child process, forked from this one, that kills itself with SIGKILL at the stopAt-th call
// of the point handed to work. True when it was killed there; false when work ended before (an exception
// in the child fails the test). The child must not touch a database file this process has opened: give it
// a copy made for it (VACUUM INTO), and read the copy afterwards over a new connection.
bool RunKilledAt(int stopAt, const std::function<void(const KillPoint& point)>& work);

}  // namespace zv::test
