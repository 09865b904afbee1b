#include "DatabaseCommands.h"

#include <QApplication>

#include "CAppData.h"
#include "CDiaStatus.h"
#include "COpDatabaseMaintenance.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {}  // namespace

void RunInitialiseDatabase(ICommandRegistry& frame, CAppData& appData) {
    for (int question = 0; question < 2; ++question)
        if (ZvMessageBox(frame.MainWindow(), LoadString(Str::AskInitializeDatabase),
                         LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;

    COpInitDatabase op;
    op.SetPath(appData.GetDatabasePath());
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
    frame.CloseWindowsAfter(Cmd::DatabaseInitialize);
    if (done)
        ZvMessageBox(frame.MainWindow(), LoadString(Str::MsgDatabaseInitialized),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
    else
        ZvMessageBox(frame.MainWindow(), LoadString(Str::MsgInitializeFailed).arg(op.GetError()),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
}

void RunCompactDatabase(ICommandRegistry& frame, CAppData& appData) {
    if (ZvMessageBox(frame.MainWindow(), LoadString(Str::AskOptimizeDatabase),
                     LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    COpCompactDatabase op;
    op.SetPath(appData.GetDatabasePath());
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool done = op.Run();
    QApplication::restoreOverrideCursor();
    if (done)
        ZvMessageBox(frame.MainWindow(), LoadString(Str::MsgDatabaseOptimized),
                     LoadString(Str::CaptionInformation), MB_OK);
    else
        ZvMessageBox(frame.MainWindow(), LoadString(Str::MsgOptimizeFailed).arg(op.GetError()),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
}

}  // namespace zv
