#pragma once
#include <QtGlobal>

namespace zv::bench {

// The test run starts every bench once with ZV_BENCH_SMALL set: the same work and the same checks of both
// sides on a small size, in seconds, so that a bench that fails or whose sides disagree fails the tests.
// Its figures mean nothing then.
inline bool SmallRun() {
    return qEnvironmentVariableIsSet("ZV_BENCH_SMALL");
}

// full, or small in the test run's start.
inline int Sized(int full, int small) {
    return SmallRun() ? small : full;
}

}  // namespace zv::bench
