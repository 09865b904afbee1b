#pragma once
#include <QString>
#include <functional>
#include "CommandIds.h"

namespace zv {

class CMainFrame;

// Connects the main frame's maintenance commands "Datenbank initialisieren..." (Cmd::DatabaseInitialize) and
// "Datenbank optimieren..." (Cmd::DatabaseOptimize) to the database named by databasePath at the moment they
// run.
void RegisterDatabaseCommands(CMainFrame& frame, std::function<QString()> databasePath);

// The commands themselves, for callers that hold the path already.
void RunInitialiseDatabase(CMainFrame& frame, const QString& databasePath);
void RunCompactDatabase(CMainFrame& frame, const QString& databasePath);

}  // namespace zv
