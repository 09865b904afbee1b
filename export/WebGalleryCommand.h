#pragma once
#include <QtGlobal>
#include <functional>
#include <vector>

class QWidget;

namespace zv {

class CAppData;

// "Statische Webgalerie erzeugen..." of a window that lists pictures: asks for the marked or all rows
// (CDiaBildChangeType, kind 2), takes that list from the window (record numbers in row order; an empty
// marked list is said, 624) and runs the gallery wizard on it. Returns the wizard's result, IDCANCEL when
// it did not run.
int RunWebGalleryCommand(QWidget* parent, CAppData& appData,
                         const std::function<std::vector<qint32>()>& marked,
                         const std::function<std::vector<qint32>()>& all);

}  // namespace zv
