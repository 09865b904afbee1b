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
    // The commit of a whole archive writes for a second and more: the window paints meanwhile.
    op.SetCommitWait([] { COpCheckMessageQueue::PumpMessages(); });
    op.Run();
    progress.hide();
    if (leavingMedium) *leavingMedium = op.FilesLeavingTheMedium();
    return op.ChangedCount();
}

}  // namespace zv
