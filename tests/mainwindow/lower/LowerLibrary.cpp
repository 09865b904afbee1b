#include "LowerLibrary.h"

#include <QLabel>

#include "ICommandRegistry.h"

namespace zv {

void RegisterLowerLibrary(ICommandRegistry& registry, CLowerLibraryLog& log) {
    registry.AddCommand({.id = 32845,
                         .run =
                             [&registry, &log] {
                                 ++log.commandRuns;
                                 registry.OpenWindow(WindowKind::Object);
                             },
                         .enabled = [&log] { return log.enabled; },
                         .icon = QStyle::SP_DialogOpenButton});
    registry.AddWindow({.kind = WindowKind::Object,
                        .create = [] { return new QLabel(QStringLiteral("Objekte")); },
                        .opened = [&log](QWidget* view) { log.openedViews.push_back(view); }});
}

}  // namespace zv
