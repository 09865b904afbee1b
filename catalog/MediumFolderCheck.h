#pragma once
#include <QString>

class QWidget;

namespace zv {

// The folder check of the medium dialogs: a missing drive (499) or a path with invalid characters (500)
// is refused with a warning under caption; a missing folder is offered to be created (501). True when
// the folder exists afterwards.
bool CheckMediumFolder(QWidget* parent, const QString& path, const QString& caption);

}  // namespace zv
