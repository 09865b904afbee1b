/*
 * Drives an import run from inside the page and shows its progress. RunImport hands the run a
 * callback that updates the counters, lets waiting events through and answers whether to stop. A
 * click on Cancel only sets m_cancelled, which the callback returns.
 */
#include "CDiaImportStep5.h"

#include <QProgressBar>

#include "COpCheckMessageQueue.h"
#include "DlgCDiaImportStep5.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 63;

}  // namespace

CDiaImportStep5::CDiaImportStep5(QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaImportStep5::kTemplate), kHelpTopic, parent) {}

bool CDiaImportStep5::OnInitDialog() {
    ShowCounters({});
    EnableDlgItem(DlgCDiaImportStep5::CancelRun, false);
    return true;
}

void CDiaImportStep5::OnCommand(int id) {
    if (id == DlgCDiaImportStep5::CancelRun) m_cancelled = true;
}

void CDiaImportStep5::ShowCounters(const ITextImportRun::CCounters& counters) {
    SetDlgItemText(DlgCDiaImportStep5::CountProcessed, QString::number(counters.processed));
    SetDlgItemText(DlgCDiaImportStep5::CountInserted, QString::number(counters.inserted));
    SetDlgItemText(DlgCDiaImportStep5::CountUpdated, QString::number(counters.updated));
}

int CDiaImportStep5::RunImport(ITextImportRun& run) {
    // Clears the mark of an earlier cancelled run, which would otherwise stop this one at its
    // first callback.
    m_cancelled = false;
    auto* progress = Item<QProgressBar>(DlgCDiaImportStep5::Progress);
    // The number of records is not known ahead: the bar runs without an end.
    progress->setRange(0, 0);
    EnableDlgItem(DlgCDiaImportStep5::CancelRun, true);
    ReportBusy(true);
    // The destructor restores the page on every way out of Run, an exception included. Range 0..1
    // with value 1 turns the endless bar into a full one.
    struct CEnd {
        CDiaImportStep5* page;
        QProgressBar* bar;
        ~CEnd() {
            page->EnableDlgItem(DlgCDiaImportStep5::CancelRun, false);
            bar->setRange(0, 1);
            bar->setValue(1);
            page->ReportBusy(false);
        }
    } end{this, progress};
    return run.Run([this](const ITextImportRun::CCounters& counters) {
        ShowCounters(counters);
        // Must come before the return: the click on Cancel reaches OnCommand only while messages
        // are pumped here.
        COpCheckMessageQueue::PumpMessages();
        return m_cancelled;
    });
}

}  // namespace zv
