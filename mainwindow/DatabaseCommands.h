#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// The maintenance commands of the "Optionen" menu on the database the application data names when they run.

// "Datenbank initialisieren...": asks twice, empties the archive, closes the windows of the old content.
void RunInitialiseDatabase(ICommandRegistry& frame, CAppData& appData);
// "Datenbank optimieren...": compacts the database file.
void RunCompactDatabase(ICommandRegistry& frame, CAppData& appData);

}  // namespace zv
