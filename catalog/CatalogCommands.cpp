#include "CatalogCommands.h"

#include "CAppData.h"
#include "CatalogRecordCommands.h"
#include "ICommandRegistry.h"

namespace zv {

void RegisterCatalogCommands(ICommandRegistry& registry, CAppData& appData) {
    (void)registry;
    (void)appData;
    RegisterCatalogRecordCommands(registry, appData);
}

}  // namespace zv
