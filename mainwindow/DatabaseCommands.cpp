/*
 * Runs two maintenance operations on the archive file, each behind a confirmation, and tells the
 * outcome in a message box. The database path is read from the application data only after the
 * user agreed. An exception of the operation becomes a text, and an empty text stands for success.
 * Initialising also shows its progress and has the frame close windows that depend on the rows.
 */
#include "DatabaseCommands.h"

#include "CAppData.h"
#include "CDiaStatus.h"
#include "CErrorBoundary.h"
#include "COpDatabaseMaintenance.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CWaitCursor.h"
#include "CommandIds.h"
#include "ICommandRegistry.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {}  // namespace

void RunInitialiseDatabase(ICommandRegistry& frame, CAppData& appData) {
    // The same question comes twice; an answer other than Yes, either time, leaves before the
    // operation is even set up.
    for (int question = 0; question < 2; ++question)
        if (ZvMessageBox(frame.MainWindow(), LoadString(Str::AskInitializeDatabase),
                         LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;

    COpInitDatabase op;
    op.SetPath(appData.GetDatabasePath());
    QString error;
    {
        CDiaStatus progress;
        progress.ShowCentered();
        progress.SetPartText(LoadString(Str::EmptyingText));
        progress.SetPartRange(static_cast<int>(COpInitDatabase::Tables().size()));
        // The callback holds a reference to the progress window, which dies at the end of this
        // block while op lives on; op must not run outside it.
        op.SetProgress([&progress](int step) { progress.SetPartPos(step); });
        try {
            op.Run();
        } catch (const std::exception& e) {
            error = CErrorBoundary::Text(e);
        }
        progress.hide();
    }
    // Runs after a failure too: the error text is looked at only below.
    frame.CloseWindowsAfter(DatabaseChange::Rows);
    if (error.isEmpty())
        ZvMessageBox(frame.MainWindow(), LoadString(Str::MsgDatabaseInitialized),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
    else
        ZvMessageBox(frame.MainWindow(), LoadString(Str::MsgInitializeFailed).arg(error),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
}

void RunCompactDatabase(ICommandRegistry& frame, CAppData& appData) {
    if (ZvMessageBox(frame.MainWindow(), LoadString(Str::AskOptimizeDatabase),
                     LoadString(Str::CaptionQuestion), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    COpCompactDatabase op;
    op.SetPath(appData.GetDatabasePath());
    QString error;
    try {
        // Lives only inside the try block, so the normal cursor is back before a message box
        // opens, also after an exception.
        const CWaitCursor wait;
        op.Run();
    } catch (const std::exception& e) {
        error = CErrorBoundary::Text(e);
    }
    if (error.isEmpty())
        ZvMessageBox(frame.MainWindow(), LoadString(Str::MsgDatabaseOptimized),
                     LoadString(Str::CaptionInformation), MB_OK);
    else
        ZvMessageBox(frame.MainWindow(), LoadString(Str::MsgOptimizeFailed).arg(error),
                     LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
}

}  // namespace zv
