#pragma once

#include <QString>

class QWidget;

namespace zv {

class CAppData;

// The commands of the "Optionen" menu (and 32836, 32870) that open an option page.
enum OptionPageCommand : int {
    kCmdOptionMisc = 32896,
    kCmdOptionFeld = 32827,
    kCmdOptionBildNr = 32847,
    kCmdOptionDigital = 32848,
    kCmdOptionExif = 32862,
    kCmdOptionThumb = 32878,
    kCmdOptionPath = 32836,
    kCmdOptionDatabase = 32870,
};

bool IsOptionPageCommand(int commandId);

// Runs the page of the command modally, bound to its settings object of appData (the database page to
// appData itself); the page saves what it edits on OK. Returns what DoModal returned (IDOK when the
// values were stored), -1 for a command that opens no option page.
int RunOptionPage(int commandId, CAppData& appData, QWidget* parent = nullptr);
// After the database page: once another database is in use, closes the calling thread's connection to
// the previous file (and so its WAL and SHM). Call it after the windows of the old database closed.
void ReleaseOldDatabase(const QString& previous, const CAppData& appData);

}  // namespace zv
