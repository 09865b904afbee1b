#include "DatabaseCommands.h"

#include "CAppData.h"
#include "CDiaStatus.h"
#include "CErrorBoundary.h"
#include "COpDatabaseMaintenance.h"
#include "CServices.h"
#include "CStringTable.h"
#include "CWaitCursor.h"
#include "ICommandRegistry.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kCmdInitialise = 32802;

}  // namespace

void RunInitialiseDatabase(ICommandRegistry& frame, CAppData& appData) {
    for (int question = 0; question < 2; ++question)
        if (ZvMessageBox(frame.MainWindow(), LoadString(292), LoadString(140), MB_YESNO | MB_ICONQUESTION) !=
            IDYES)
            return;

    COpInitDatabase op;
    op.SetPath(appData.GetDatabasePath());
    QString error;
    {
        CDiaStatus progress;
        progress.ShowCentered();
        progress.SetPartText(LoadString(271));
        progress.SetPartRange(static_cast<int>(COpInitDatabase::Tables().size()));
        op.SetProgress([&progress](int step) { progress.SetPartPos(step); });
        try {
            op.Run();
        } catch (const std::exception& e) {
            error = CErrorBoundary::Text(e);
        }
        progress.hide();
    }
    frame.CloseWindowsAfter(kCmdInitialise);
    if (error.isEmpty())
        ZvMessageBox(frame.MainWindow(), LoadString(403), LoadString(143), MB_OK | MB_ICONINFORMATION);
    else
        ZvMessageBox(frame.MainWindow(), LoadString(48004).arg(error), LoadString(143),
                     MB_OK | MB_ICONWARNING);
}

void RunCompactDatabase(ICommandRegistry& frame, CAppData& appData) {
    if (ZvMessageBox(frame.MainWindow(), LoadString(288), LoadString(140), MB_YESNO | MB_ICONQUESTION) !=
        IDYES)
        return;
    COpCompactDatabase op;
    op.SetPath(appData.GetDatabasePath());
    QString error;
    try {
        const CWaitCursor wait;
        op.Run();
    } catch (const std::exception& e) {
        error = CErrorBoundary::Text(e);
    }
    if (error.isEmpty())
        ZvMessageBox(frame.MainWindow(), LoadString(289), LoadString(143), MB_OK);
    else
        ZvMessageBox(frame.MainWindow(), LoadString(48003).arg(error), LoadString(143),
                     MB_OK | MB_ICONWARNING);
}

}  // namespace zv
