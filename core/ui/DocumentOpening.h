#pragma once
#include <QString>

class QWidget;

namespace zv {

// Opens a file or folder with the desktop's program for it. When nothing opens it, says so and where it
// is; when it opens, says nothing. False when nothing opened it.
bool OpenDocumentOrSay(QWidget* parent, const QString& path);

}  // namespace zv
