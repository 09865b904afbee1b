#pragma once
#include "CommandIds.h"

#include <QString>

class QWidget;

namespace zv {

class CAppData;

// The commands of the "Optionen" menu (and Cmd::OptionPath, Cmd::OptionDatabase) that open an option page.
enum OptionPageCommand : int {};

bool IsOptionPageCommand(int commandId);

// Runs the page of the command modally, bound to its settings object of appData (the database page to
// appData itself); the page saves what it edits on OK. Returns what DoModal returned (IDOK when the
// values were stored), -1 for a command that opens no option page.
int RunOptionPage(int commandId, CAppData& appData, QWidget* parent = nullptr);
// After the database page: once another database is in use, closes the calling thread's connection to
// the previous file (and so its WAL and SHM). Call it after the windows of the old database closed.
void ReleaseOldDatabase(const QString& previous, const CAppData& appData);

}  // namespace zv
