#pragma once
#include <QString>

class QWidget;

namespace zv {

// The target-folder check of the exports that fill a folder. An existing folder with entries may be
// cleared after two questions (only when offerClearing); a missing one is made after a question; an
// invalid path is refused. True: the export may go on into folder (trailing separators removed). False:
// the user stopped or something failed (and was said); the caller puts the focus on its folder control.
bool CheckTargetFolder(QWidget* parent, QString& folder, bool offerClearing);

}  // namespace zv
