#include "ImageImportProgress.h"

#include "CDiaImageImportReport.h"
#include "CDiaStatus1Break.h"
#include "COpCheckMessageQueue.h"

namespace zv {

COpImageImport::CResult RunImageImportWithProgress(COpImageImport& run, const CImageImportInput& input,
                                                   QWidget* parent) {
    COpImageImport::CResult result;
    if (run.IsRunning()) {
        // Pressed again while the run pumps messages: the run going on keeps its window.
        result.refused = true;
        return result;
    }
    {
        CDiaStatus1Break progress(parent);
        progress.ShowCentered();
        progress.SetRange(static_cast<int>(input.files.size()));
        progress.SetPos(0);
        COpCheckMessageQueue::PumpMessages();
        int done = 0;
        // Between files, outside any transaction: the window repaints and Cancel is seen.
        run.SetStepCallback([&] {
            progress.SetPos(++done);
            COpCheckMessageQueue::PumpMessages();
            return progress.IsCancelled() != 0;
        });
        result = run.Run(input);
        run.SetStepCallback({});
    }
    if (!result.report.isEmpty()) {
        CDiaImageImportReport report(parent);
        report.SetReport(result.imported, result.report.join(QString()));
        report.DoModal();
    }
    return result;
}

}  // namespace zv
