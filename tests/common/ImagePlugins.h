#pragma once
#include <QStringList>

namespace zv::test {

// The image-format plugins loaded into this process, by file name ("libqsvg.so"), sorted.
QStringList LoadedImagePlugins();

// A plugin never unloads: when one is loaded already, the running test is run again alone in a fresh
// process of this test program, its outcome checked here, and true returned (the caller then returns).
// False when no plugin is loaded (or in that fresh process): the caller goes on with its checks.
bool RanAloneWithoutImagePlugins();

}  // namespace zv::test
