#include "BulkChangeRun.h"

#include "CDiaStatus1.h"
#include "CIntervalGate.h"
#include "COpBildChange.h"
#include "COpCheckMessageQueue.h"
#include "CStringTable.h"
#include "StringIds.h"

namespace zv {

int RunBulkChangeWithProgress(CSqliteDatabase& db, const CBildChangeValues& values,
                              const QList<int>& pictures, int today, QStringList* leavingMedium) {
    CDiaStatus1 progress;
    progress.ShowCentered();
    progress.setWindowTitle(LoadString(Str::MenuChangeData));
    progress.SetRange(static_cast<int>(pictures.size()));
    progress.SetPos(0);
    // The window shows before the run's first part.
    COpCheckMessageQueue::PumpMessages();

    COpBildChange op(db);
    op.SetValues(values);
    op.SetPictureList(pictures);
    op.SetToday(today);
    // Setting the bar per picture would cost more than the change of a picture itself. While the bar
    // moves, windows paint; user input and commands wait for the end of the run's transaction.
    CIntervalGate barDue;
    const CWriteRunScope pumping;
    op.SetProgressCallback([&progress, &barDue](int done, int total) {
        if (done != total && !barDue.IsDue()) return;
        progress.SetPos(done);
        COpCheckMessageQueue::PumpMessages();
    });
    // Filling the search index of a whole archive anew and the commit take a second and more each: the
    // window paints meanwhile, the bar full.
    op.SetCommitWait([&progress, &pictures] {
        progress.SetPos(static_cast<int>(pictures.size()));
        COpCheckMessageQueue::PumpMessages();
    });
    op.Run();
    progress.hide();
    if (leavingMedium) *leavingMedium = op.FilesLeavingTheMedium();
    return op.ChangedCount();
}

}  // namespace zv
