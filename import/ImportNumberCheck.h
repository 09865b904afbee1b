#pragma once
#include <QString>

#include "ImageImportInput.h"

namespace zv {

// What numbering by file name would do to the checked files of an input, told before the run: a file's
// number is cut when its name is longer than a picture number, and clashes when the archive holds it or an
// earlier checked file gets it too.
struct CNumberProblems {
    // Checked files whose number is cut, clashes, or both.
    int files = 0;
    // The first of them and the number it would get.
    QString firstFile;
    QString firstNumber;
};

// Nothing to say for running numbers.
CNumberProblems FindNumberProblems(const CImageImportInput& input, const QString& databasePath);

}  // namespace zv
