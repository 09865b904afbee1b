/*
 * Puts the four export pages into the wizard frame and links them to its page changes. The first
 * three pages check and save their input through LeavePage; the fourth gets the picture list and
 * does the export from RunWork. The pages share one settings object, so what an earlier page
 * stores is what the last one finds.
 */
#include "CDiaExport.h"

#include "CDiaExportStep1.h"
#include "CDiaExportStep2.h"
#include "CDiaExportStep3.h"
#include "CDiaExportStep4.h"
#include "DlgCDiaExport.h"
#include "StringIds.h"

namespace zv {

CDiaExport::CDiaExport(const QString& databasePath, CKvImportOption& settings, CSettingsStore& store,
                       QWidget* parent)
    : CWizardFrame(QString::fromLatin1(DlgCDiaExport::kTemplate), parent),
      m_step1(new CDiaExportStep1(settings, store, this)),
      m_step2(new CDiaExportStep2(settings, store, this)),
      m_step3(new CDiaExportStep3(settings, store, this)),
      m_step4(new CDiaExportStep4(databasePath, settings, this)) {
    // The order fixes the page numbers that LeavePage switches on: m_step1 is page 0, m_step3 page
    // 2.
    AddPage(m_step1, Str::TitleTextExport1);
    AddPage(m_step2, Str::TitleTextExport2);
    AddPage(m_step3, Str::TitleTextExport3);
    AddPage(m_step4, Str::TitleTextExport4);
}

CDiaExport::~CDiaExport() = default;

void CDiaExport::SetPictureList(const std::vector<qint32>& pictures) {
    m_step4->SetPictureList(pictures);
}

bool CDiaExport::LeavePage(int page) {
    switch (page) {
        case 0:
            return m_step1->CheckAndSave();
        case 1:
            return m_step2->CheckAndSave();
        case 2:
            return m_step3->CheckAndSave();
        default:
            return false;
    }
}

void CDiaExport::RunWork() {
    // An error leaves the file as it was and reaches the error boundary; the wizard is then done.
    struct CFinish {
        // Finish sits in a destructor so that it runs both after a normal return of RunExport and
        // while an exception passes through.
        CDiaExport* wizard;
        ~CFinish() { wizard->Finish(); }
    } finish{this};
    m_step4->RunExport();
}

}  // namespace zv
