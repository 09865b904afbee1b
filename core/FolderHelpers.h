#pragma once
#include <QString>

#include "FileExists.h"

namespace zv {

// Results of CheckFolderPath.
enum FolderCheck : int {
    kFolderExists = 0,
    kFolderNoDrive = 1,  // empty path, a relative path, or its top-level folder (the "drive") is missing
    kFolderInvalid = 2,  // holds a character not allowed in portable names (? < > " | *) or "\\"
    kFolderMissing = 3,  // the top-level folder exists, the folder does not
};

// Creates every missing level of path; true when the whole path exists as a folder afterwards.
bool CreateFolderPath(const QString& path);
// Removes trailing separators from path (the caller sees the shorter text) and classifies it.
int CheckFolderPath(QString& path);
// -1 when the folder holds any file or folder (hidden ones too), else 0; removes trailing separators.
int FolderHasEntries(QString& folder);
// The sentence that says a file was not written and why (reason: the system's text); the old file stays.
QString FileNotWrittenText(const QString& path, const QString& reason);

}  // namespace zv
