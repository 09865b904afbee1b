/*
 * Lowers the soft file size limit and ignores SIGXFSZ, whose default action would end the process
 * instead of failing the write.
 */
#include "FullDisk.h"

#include <gtest/gtest.h>

#include <csignal>

namespace zv::test {

CFullDisk::CFullDisk(rlim_t bytes) {
    EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &m_saved), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{bytes, m_saved.rlim_max};
    EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
}

CFullDisk::~CFullDisk() {
    setrlimit(RLIMIT_FSIZE, &m_saved);
    std::signal(SIGXFSZ, SIG_DFL);
}

}  // namespace zv::test
