#include "CommandMenu.h"

#include <QAction>
#include <QMenu>

#include "CErrorBoundary.h"
#include "CStringTable.h"
#include "CUserMessageReceiver.h"

namespace zv {

void FillCommandMenu(QMenu& menu, std::span<const CCommandMenuEntry> entries, CCommandTarget& target) {
    for (const CCommandMenuEntry& entry : entries) {
        if (entry.textId == 0) {
            menu.addSeparator();
            continue;
        }
        QAction* action = menu.addAction(LoadString(entry.textId));
        bool enabled = false;
        action->setEnabled(target.HandlesCommand(entry.command, &enabled) && enabled);
        // The window's own command path, inside the same error boundary as the main frame's commands.
        QObject::connect(action, &QAction::triggered, &menu, [&menu, &target, command = entry.command] {
            CErrorBoundary::Run(menu.parentWidget(), [&target, command] { target.OnCommand(command); });
        });
    }
}

}  // namespace zv
