/*
 * Runs the text export over the picture list and shows its count, its progress and its closing
 * message. RunExport does not return before the run is over, so the step callback pumps the
 * messages; that is how a click on Cancel reaches OnCommand meanwhile. m_cancelled carries the
 * click from there back to the callback.
 */
#include "CDiaExportStep4.h"

#include <QProgressBar>

#include "CFieldName.h"
#include "COpCheckMessageQueue.h"
#include "COpTextExport.h"
#include "DlgCDiaExportStep4.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 72;

}  // namespace

CDiaExportStep4::CDiaExportStep4(const QString& databasePath, const CKvImportOption& settings,
                                 QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaExportStep4::kTemplate), kHelpTopic, parent),
      m_databasePath(databasePath),
      m_settings(settings) {}

bool CDiaExportStep4::OnInitDialog() {
    SetDlgItemText(DlgCDiaExportStep4::CountProcessed, QStringLiteral("0"));
    EnableDlgItem(DlgCDiaExportStep4::CancelRun, false);
    return true;
}

void CDiaExportStep4::OnCommand(int id) {
    if (id == DlgCDiaExportStep4::CancelRun) m_cancelled = true;
}

void CDiaExportStep4::RunExport() {
    // A cancel left from an earlier run would otherwise end this one at its first step.
    m_cancelled = false;
    auto* progress = Item<QProgressBar>(DlgCDiaExportStep4::Progress);
    progress->setRange(0, static_cast<int>(m_pictures.size()));
    progress->setValue(0);
    EnableDlgItem(DlgCDiaExportStep4::CancelRun, true);
    ReportBusy(true);
    // The destructor restores the page on every way out, also when Run throws.
    struct CEnd {
        CDiaExportStep4* page;
        ~CEnd() {
            page->EnableDlgItem(DlgCDiaExportStep4::CancelRun, false);
            page->ReportBusy(false);
        }
    } end{this};
    COpTextExport op(m_databasePath, m_settings, CFieldName());
    op.SetStepCallback([this, progress](int processed) {
        SetDlgItemText(DlgCDiaExportStep4::CountProcessed, QString::number(processed));
        progress->setValue(processed);
        // Pumped before the flag is returned, so a click waiting after picture 12 counts at that
        // step and not one picture later.
        COpCheckMessageQueue::PumpMessages();
        return m_cancelled;
    });
    const COpTextExport::CResult result = op.Run(m_pictures);
    SetDlgItemText(DlgCDiaExportStep4::CountProcessed, QString::number(result.processed));
    SetDlgItemText(DlgCDiaExportStep4::Messages, result.message);
}

}  // namespace zv
