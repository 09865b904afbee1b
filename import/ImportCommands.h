#pragma once

namespace zv {

class CAppData;
class ICommandRegistry;

// "&Digitale Bilder...": the picture import dialog, added to the main frame.
void RegisterImportCommands(ICommandRegistry& registry, CAppData& appData);

}  // namespace zv
