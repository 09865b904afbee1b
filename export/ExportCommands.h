#pragma once
#include <QtGlobal>
#include <vector>

class QWidget;

namespace zv {

class CAppData;
class ICommandRegistry;

// The export commands of the main frame.
void RegisterExportCommands(ICommandRegistry& registry, CAppData& appData);

// "Export für CD-ROM mit ZELVORIA-Viewer...": the export dialog over the pictures (BI_Nr in the window's
// row order) of a picture window (content folder 0) or a folder window (its current folder).
void ExportCdRomViewer(QWidget* parent, std::vector<qint32> pictures, int contentFolder);

// "Export für ZELVORIA LAN-Viewer ...": the LAN export dialog over the pictures (BI_Nr in the window's row
// order) of a picture window or a folder window; the topics come from the general content tree for both.
void ExportLanViewer(QWidget* parent, std::vector<qint32> pictures);

// "Bilddateien kopieren...": the image copy dialog over the chosen pictures (BI_Nr in the window's row
// order).
void CopyImageFiles(QWidget* parent, std::vector<qint32> pictures);

}  // namespace zv
