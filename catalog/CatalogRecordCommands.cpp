/*
 * Registers the object window and a set of dialog commands with the registry. The commands sit in
 * a table of id and function; the loop wraps each row in a closure that refers to the registry and
 * the application data, so both must outlive the registered commands. The database path is read
 * when a command runs or the window is created, not at registration, so a path changed in between
 * takes effect.
 */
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
#include "CStringTable.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "UserMessages.h"

namespace zv {

namespace {

// The argument is whatever the dialog's constructor takes first: the database path for some, the
// whole application data for others. The dialog's result is dropped.
template <class Dialog, class Argument>
void RunDialog(ICommandRegistry& registry, Argument&& argument) {
    Dialog dialog(argument, registry.MainWindow());
    dialog.DoModal();
}

}  // namespace

void RegisterCatalogRecordCommands(ICommandRegistry& registry, CAppData& appData) {
    registry.AddWindow(
        {.kind = WindowKind::Object,
         .title = QStringLiteral("Objekt"),
         .section = LoadString(146),
         .defaultSize = QSize(320, 290),
         .closedMessage = UM_OBJECT_WINDOW_CLOSED,
         .helpTopic = 6,
         .startLog = QStringLiteral("Open objects window"),
         .closesAfter = DatabaseChange::Rows,
         .opensFor = {UM_OPEN_OBJECT_WINDOW},
         .create = [&appData]() -> QWidget* { return new CFormObject(appData.GetDatabasePath()); }});

    using Run = void (*)(ICommandRegistry&, CAppData&);
    // The lambdas capture nothing, so they convert to plain function pointers and the table can be
    // constexpr.
    static constexpr std::pair<int, Run> kCommands[] = {
        {Cmd::Media,
         [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaMediumOver>(r, a.GetDatabasePath()); }},
        {Cmd::MediaToImagePath,
         [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaMediumTool>(r, a.GetDatabasePath()); }},
        {Cmd::WebUsers,
         [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaUserOver>(r, a.GetDatabasePath()); }},
        {Cmd::WebImportUsers, [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaImportUser>(r, a); }},
        {Cmd::ExportAliasesText, [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaExportAlias>(r, a); }},
        {Cmd::ImportAliasesText, [](ICommandRegistry& r, CAppData& a) { RunDialog<CDiaImportAlias>(r, a); }},
    };
    for (const auto& command : kCommands) {
        // Copied so that the stored closure holds the pointer itself and not a reference to the
        // loop variable.
        const Run run = command.second;
        registry.AddCommand(
            {.id = command.first, .run = [&registry, &appData, run] { run(registry, appData); }});
    }
}

}  // namespace zv
