/*
 * Redirects the home and settings folders to a temporary one through the environment, before Qt
 * reads it.
 */
#include "BenchHome.h"

#include <cstdio>

namespace zv::bench {

BenchHome::BenchHome() {
    for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"})
        qputenv(name, m_dir.path().toUtf8());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
}

}  // namespace zv::bench
