#include "CatalogRecordCommands.h"

#include <functional>
#include <utility>

#include "CAppData.h"
#include "CDiaExportAlias.h"
#include "CDiaImportAlias.h"
#include "CDiaImportUser.h"
#include "CDiaMediumOver.h"
#include "CDiaMediumTool.h"
#include "CDiaUserOver.h"
#include "CFormObject.h"
#include "ICommandRegistry.h"

namespace zv {

namespace {

constexpr int kCmdMedia = 32833;
constexpr int kCmdMediumTool = 32916;
constexpr int kCmdUsers = 32899;
constexpr int kCmdImportUsers = 32926;
constexpr int kCmdExportAliases = 32920;
constexpr int kCmdImportAliases = 32922;

template <class Dialog, class Argument>
void RunDialog(ICommandRegistry& registry, Argument&& argument) {
    Dialog dialog(argument, registry.MainWindow());
    dialog.DoModal();
}

}  // namespace

void RegisterCatalogRecordCommands(ICommandRegistry& registry, CAppData& appData) {
    registry.AddWindow({.kind = WindowKind::Object, .create = [&appData]() -> QWidget* {
                            return new CFormObject(appData.GetDatabasePath());
                        }});

    using Run = void (*)(ICommandRegistry&, CAppData&);
    static constexpr std::pair<int, Run> kCommands[] = {
        {kCmdMedia,
         [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaMediumOver>(r, a.GetDatabasePath()); }},
        {kCmdMediumTool,
         [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaMediumTool>(r, a.GetDatabasePath()); }},
        {kCmdUsers,
         [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaUserOver>(r, a.GetDatabasePath()); }},
        {kCmdImportUsers, [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaImportUser>(r, a); }},
        {kCmdExportAliases, [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaExportAlias>(r, a); }},
        {kCmdImportAliases, [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaImportAlias>(r, a); }},
    };
    for (const auto& [id, run] : kCommands)
        registry.AddCommand({.id = id, .run = [&registry, &appData, run] { run(registry, appData); }});
}

}  // namespace zv
