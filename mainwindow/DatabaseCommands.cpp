#include "DatabaseCommands.h"

#include <QApplication>

#include "CDiaStatus.h"
#include "CMainFrame.h"
#include "COpDatabaseMaintenance.h"
#include "CServices.h"
#include "CStringTable.h"
#include "WinTypes.h"

namespace zv {

void RunInitialiseDatabase(CMainFrame& frame, const QString& databasePath) {
    for (int question = 0; question < 2; ++question)
        if (ZvMessageBox(&frame, LoadString(292), LoadString(140), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;

    COpInitDatabase op;
    op.SetPath(databasePath);
    bool done = false;
    {
        CDiaStatus progress;
        progress.ShowCentered();
        progress.SetPartText(LoadString(271));
        progress.SetPartRange(static_cast<int>(COpInitDatabase::Tables().size()));
        op.SetProgress([&progress](int step) { progress.SetPartPos(step); });
        done = op.Run();
        progress.hide();
    }
    for (WindowKind kind : {WindowKind::Picture, WindowKind::Keyword, WindowKind::ProSearch,
                            WindowKind::Object, WindowKind::Image})
        frame.Router().CloseWindow(kind, true);
    if (done)
        ZvMessageBox(&frame, LoadString(403), LoadString(143), MB_OK | MB_ICONINFORMATION);
    else
        ZvMessageBox(&frame, LoadString(48004).arg(op.GetError()), LoadString(143), MB_OK | MB_ICONWARNING);
}

void RunCompactDatabase(CMainFrame& frame, const QString& databasePath) {
    if (ZvMessageBox(&frame, LoadString(288), LoadString(140), MB_YESNO | MB_ICONQUESTION) != IDYES) return;
    COpCompactDatabase op;
    op.SetPath(databasePath);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = op.Run();
    QApplication::restoreOverrideCursor();
    if (done)
        ZvMessageBox(&frame, LoadString(289), LoadString(143), MB_OK);
    else
        ZvMessageBox(&frame, LoadString(48003).arg(op.GetError()), LoadString(143), MB_OK | MB_ICONWARNING);
}

void RegisterDatabaseCommands(CMainFrame& frame, std::function<QString()> databasePath) {
    frame.SetCommandHandler(32802, [&frame, databasePath] { RunInitialiseDatabase(frame, databasePath()); });
    frame.SetCommandHandler(32800, [&frame, databasePath] { RunCompactDatabase(frame, databasePath()); });
}

}  // namespace zv
