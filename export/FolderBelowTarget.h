#pragma once
#include <QString>

namespace zv {

// The one way an export makes or reuses a folder below its target folder ("pics", "pages", a folder of
// the viewer's bundle): relative holds one or more parts joined by "/". Each part is opened relative to
// the one above it without following a link, and made when missing; a symbolic link or anything but a
// folder in the place of a part is refused, so nothing is ever written through a link into a folder
// outside the target. The target itself is the user's choice and may be a link. Answers the folder's
// path; on a refusal or failure an empty string, and *error (when given) is a German sentence that names
// the part.
QString FolderBelowTarget(const QString& target, const QString& relative, QString* error = nullptr);

// A fresh hidden name in folder for a file that is written there whole and then renamed over name; it
// keeps name's extension, by which the image writer picks the format.
QString AsideName(const QString& folder, const QString& name);

}  // namespace zv
