#pragma once
#include <QtGlobal>
#include <vector>

class QWidget;

namespace zv {

// "Export für CD-ROM mit ZELVORIA-Viewer...": the export dialog over the pictures (BI_Nr in the window's
// row order) of a picture window (content folder 0) or a folder window (its current folder).
void ExportCdRomViewer(QWidget* parent, std::vector<qint32> pictures, int contentFolder);

}  // namespace zv
