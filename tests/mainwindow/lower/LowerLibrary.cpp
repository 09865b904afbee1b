/*
 * Registers an import command and its window through ICommandRegistry alone and notes in a log
 * what happens to them. The command opens the window, the registry creates its view, and the view
 * adds the messages it receives to the same log. Registry and log are held by reference, so both
 * must outlive the registered entries and the view.
 */
#include "LowerLibrary.h"

#include <QLabel>

#include "CUserMessageReceiver.h"
#include "ICommandRegistry.h"

namespace zv {

namespace {

// The import window's view: it notes the messages the hub hands to it.
class CLowerImportView : public QLabel, public CUserMessageReceiver {
  public:
    explicit CLowerImportView(CLowerLibraryLog& log) : QLabel(QStringLiteral("Import")), m_log(log) {}
    qintptr OnUserMessage(const CUserMessage& message) override {
        m_log.received.push_back(message.message);
        return 0;
    }

  private:
    CLowerLibraryLog& m_log;
};

}  // namespace

void RegisterLowerLibrary(ICommandRegistry& registry, CLowerLibraryLog& log) {
    // The enabled state is read from the log at each query, so a test can switch it after
    // registration.
    registry.AddCommand({.id = Cmd::ImportDigitalPictures,
                         .run =
                             [&registry, &log] {
                                 // Counted before the window is opened, so the run is noted
                                 // whatever OpenWindow does.
                                 ++log.commandRuns;
                                 registry.OpenWindow(kLowerImportWindow);
                             },
                         .enabled = [&log] { return log.enabled; },
                         .icon = QStyle::SP_DialogOpenButton});
    // The create function returns a new view without a parent, and the log keeps plain pointers to
    // opened views, which do not keep them alive.
    registry.AddWindow({.kind = kLowerImportWindow,
                        .title = QStringLiteral("Import"),
                        .section = QStringLiteral("Window Lower Import"),
                        .defaultSize = QSize(330, 280),
                        .closedMessage = UM_LOWER_IMPORT_CLOSED,
                        .helpTopic = 12,
                        .startLog = QStringLiteral("Open lower import window"),
                        .receives = {UM_RELOAD_MEDIA},
                        .create = [&log]() -> QWidget* { return new CLowerImportView(log); },
                        .opened = [&log](QWidget* view) { log.openedViews.push_back(view); }});
}

}  // namespace zv
