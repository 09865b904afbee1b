#pragma once
#include <QString>

#include "ImageImportInput.h"

namespace zv {

// The control a failed check puts the focus on.
enum class EImportFocus { kNone, kMedium, kNextNumber, kDateText, kTimeText };

// The outcome of the input checks: message 0 when the run may start, else the text id, its argument
// (for "%s") and the control to focus.
struct CImportCheck {
    int message = 0;
    QString argument;
    EImportFocus focus = EImportFocus::kNone;

    bool Passed() const { return message == 0; }
};

// Checks the input of an import run against the archive, in the order the user meets the fields.
CImportCheck ValidateImageImport(const CImageImportInput& input, const QString& databasePath);

// True when folder is base or lies below it ("/" boundary; "/fotos" does not cover "/fotos2").
bool FolderLiesBelow(const QString& folder, const QString& base);

}  // namespace zv
