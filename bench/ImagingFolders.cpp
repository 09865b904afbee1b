/*
 * Creates the working folders of an imaging bench and reads its file count from the command line.
 */
#include "ImagingFolders.h"

#include <QDir>
#include <algorithm>
#include <cstdlib>

namespace zv::bench {

ImagingFolders::ImagingFolders() {
    for (const QString& folder : {Sources(), Ours(), Reference()}) QDir().mkpath(folder);
}

int CountArgument(int argc, char** argv, int fallback) {
    // Text that is no number gives 0 from atoi, which max raises to 1.
    return argc > 1 ? std::max(1, std::atoi(argv[1])) : fallback;
}

}  // namespace zv::bench
