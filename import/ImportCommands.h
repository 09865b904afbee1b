#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// "&Digitale Bilder..." (the picture import dialog) and "Dateien &umbenennen..." (the file rename tool),
// added to the main frame.
void RegisterImportCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
