/*
 * Forks, lets the child do the work and count its kill points, and reads from the wait status how
 * the child ended. SIGKILL leaves the child no chance to clean up, as in a real crash.
 */
#include "KilledRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>

namespace zv::test {

bool RunKilledAt(int stopAt, const std::function<void(const KillPoint& point)>& work) {
    // Text left in the stdio buffers would be copied into the child and could be printed twice.
    std::fflush(nullptr);
    const pid_t child = ::fork();
    if (child < 0) {
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return false;
    }
    if (child == 0) {
        int calls = 0;
        const KillPoint point = [&calls, stopAt] {
            if (++calls == stopAt) ::raise(SIGKILL);
        };
        int code = 0;
        try {
            work(point);
        } catch (...) {
            // A nonzero code carries the exception to the parent, where the exit status check
            // fails the test.
            code = 3;
        }
        // No destructor of the parent's objects runs in the child.
        ::_exit(code);
    }
    int status = 0;
    // A signal may interrupt the wait, which is then simply repeated.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) return true;
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child ended with status " << status;
    return false;
}

}  // namespace zv::test
