#pragma once
#include <QtGlobal>
#include <functional>
#include <vector>

class QWidget;

namespace zv {

class CAppData;

// "Bilddaten in Textdatei..." of a window that lists pictures: asks for the marked or all rows, takes that
// list from the window (record numbers in row order; an empty marked list is said, 624) and runs the text
// export wizard on it with the export settings. Returns the wizard's result, IDCANCEL when it did not run.
int RunTextExportCommand(QWidget* parent, CAppData& appData,
                         const std::function<std::vector<qint32>()>& marked,
                         const std::function<std::vector<qint32>()>& all);

}  // namespace zv
