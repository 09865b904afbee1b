#include "CommandMenu.h"

#include <QAction>
#include <QMenu>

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
        QObject::connect(action, &QAction::triggered, &menu,
                         [&target, command = entry.command] { target.OnCommand(command); });
    }
}

}  // namespace zv
