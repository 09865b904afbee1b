// Build step: checks the resource files of one program and fails the build on any fault.
#include <cstdio>

#include "CResourceSet.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <list of the program's resource files>\n", argv[0]);
        return 2;
    }
    zv::CResourceSet set;
    set.AddListFile(QString::fromLocal8Bit(argv[1]));
    for (const QString& fault : set.Faults()) std::fprintf(stderr, "%s\n", qPrintable(fault));
    return set.Faults().isEmpty() ? 0 : 1;
}
