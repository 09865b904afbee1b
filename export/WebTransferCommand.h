#pragma once
#include <QtGlobal>
#include <functional>
#include <vector>

class QWidget;

namespace zv {

class CAppData;

// "Bilder und Daten auf Webserver übertragen..." of a window that lists pictures: a window without rows
// says so (624); else the marked or all rows (record numbers in row order; no marked row is said too)
// go to the web transfer wizard. Returns the wizard's result, IDCANCEL when it did not open.
int RunWebTransferCommand(QWidget* parent, CAppData& appData,
                          const std::function<std::vector<qint32>()>& marked,
                          const std::function<std::vector<qint32>()>& all);

}  // namespace zv
