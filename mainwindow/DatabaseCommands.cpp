#include "DatabaseCommands.h"

#include <QApplication>

#include "CDiaStatus.h"
#include "CMainFrame.h"
#include "COpDatabaseMaintenance.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

void RunInitialiseDatabase(CMainFrame& frame, const QString& databasePath) {
    for (int question = 0; question < 2; ++question)
        if (ZvMessageBox(&frame, LoadString(Str::AskInitializeDatabase), LoadString(Str::CaptionQuestion),
                         MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;

    COpInitDatabase op;
    op.SetPath(databasePath);
    bool done = false;
    {
        CDiaStatus progress;
        progress.ShowCentered();
        progress.SetPartText(LoadString(Str::EmptyingText));
        progress.SetPartRange(static_cast<int>(COpInitDatabase::Tables().size()));
        op.SetProgress([&progress](int step) { progress.SetPartPos(step); });
        done = op.Run();
        progress.hide();
    }
    for (WindowKind kind : {WindowKind::Picture, WindowKind::Keyword, WindowKind::ProSearch,
                            WindowKind::Object, WindowKind::Image})
        frame.Router().CloseWindow(kind, true);
    if (done)
        ZvMessageBox(&frame, LoadString(Str::MsgDatabaseInitialized), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
    else
        ZvMessageBox(&frame, LoadString(Str::MsgInitializeFailed).arg(op.GetError()),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
}

void RunCompactDatabase(CMainFrame& frame, const QString& databasePath) {
    if (ZvMessageBox(&frame, LoadString(Str::AskOptimizeDatabase), LoadString(Str::CaptionQuestion),
                     MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    COpCompactDatabase op;
    op.SetPath(databasePath);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = op.Run();
    QApplication::restoreOverrideCursor();
    if (done)
        ZvMessageBox(&frame, LoadString(Str::MsgDatabaseOptimized), LoadString(Str::CaptionInformation),
                     MB_OK);
    else
        ZvMessageBox(&frame, LoadString(Str::MsgOptimizeFailed).arg(op.GetError()),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
}

void RegisterDatabaseCommands(CMainFrame& frame, std::function<QString()> databasePath) {
    frame.SetCommandHandler(Cmd::DatabaseInitialize,
                            [&frame, databasePath] { RunInitialiseDatabase(frame, databasePath()); });
    frame.SetCommandHandler(Cmd::DatabaseOptimize,
                            [&frame, databasePath] { RunCompactDatabase(frame, databasePath()); });
}

}  // namespace zv
