/*
 * Runs a six-page text import in which the pages work on one shared settings object. LeavePage
 * lets the page being left check and save its choices, and EnterPage then rebuilds the pages whose
 * content depends on what was saved before. RunWork takes the finished settings to the factory,
 * lets the last page carry out the run, and turns its result into a message and the dialog's
 * return value.
 */
#include "CDiaImport.h"

#include <exception>

#include "CDiaImportStep1.h"
#include "CDiaImportStep2.h"
#include "CDiaImportStep3.h"
#include "CDiaImportStep4.h"
#include "CDiaImportStep45.h"
#include "CDiaImportStep5.h"
#include "CErrorBoundary.h"
#include "CKvImportOption.h"
#include "COptionBildNr.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaImport.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

// The values follow the order of the AddPage calls in the constructor: kMedium is 4 because
// m_step45 is added fifth. A page added or moved there needs the same change here, or LeavePage
// asks the wrong page.
enum Page : int { kFile, kDelimiters, kMapping, kNumbers, kMedium, kRun };
// The error text shown of an exception that ends the run.
constexpr qsizetype kMaxErrorText = 1023;

}  // namespace

CDiaImport::CDiaImport(CKvImportOption& settings, CSettingsStore& store, RunFactory makeRun, QWidget* parent)
    : CWizardFrame(QString::fromLatin1(DlgCDiaImport::kTemplate), parent),
      m_settings(settings),
      m_makeRun(std::move(makeRun)),
      m_step1(new CDiaImportStep1(settings, store, this)),
      m_step2(new CDiaImportStep2(settings, store, this)),
      m_step3(new CDiaImportStep3(settings, store, this)),
      m_step4(new CDiaImportStep4(settings, store, this)),
      m_step45(new CDiaImportStep45(settings, store, this)),
      m_step5(new CDiaImportStep5(this)) {
    AddPage(m_step1, Str::TitleTextImport1);
    AddPage(m_step2, Str::TitleTextImport2);
    AddPage(m_step3, Str::TitleTextImport3);
    AddPage(m_step4, Str::TitleTextImport4);
    AddPage(m_step45, Str::TitleTextImport5);
    AddPage(m_step5, Str::TitleTextImport6);
}

CDiaImport::~CDiaImport() = default;

bool CDiaImport::LeavePage(int page) {
    switch (page) {
        case kFile:
            return m_step1->CheckAndSave();
        case kDelimiters:
            return m_step2->CheckAndSave();
        case kMapping:
            return m_step3->StoreMapping();
        case kNumbers:
            return m_step4->CheckAndSave();
        case kMedium:
            return m_step45->CheckAndSave();
        // kRun ends up here: the last page has no choices to save and no page follows it.
        default:
            return false;
    }
}

void CDiaImport::EnterPage(int page) {
    // Entered from the page before: built anew from what that page saved.
    if (page == kDelimiters) m_step2->FillPreview();
    // The order matters: FillFieldList empties the model of columns, and FillColumnList then reads
    // them from the file and keeps the free fields just set.
    if (page == kMapping) {
        m_step3->FillFieldList();
        m_step3->FillColumnList();
    }
}

void CDiaImport::Inform(const QString& text, unsigned icon) {
    ZvMessageBox(this, text, LoadString(Str::CaptionInformation), MB_OK | icon);
}

void CDiaImport::RunWork() {
    // This start value stays when there is no factory or it returns null, so both cases end like a
    // file that could not be opened.
    int result = ITextImportRun::kNoSettings;
    QString error;
    // Declared outside the try block so that it outlives the run, which gets it by reference.
    const COptionBildNr defaultNumbers;
    try {
        const std::unique_ptr<ITextImportRun> run =
            m_makeRun ? m_makeRun(m_settings, m_optionBildNr ? *m_optionBildNr : defaultNumbers) : nullptr;
        if (run) result = m_step5->RunImport(*run);
    } catch (const std::exception& e) {
        // The records read before it stay; the wizard says what stopped the run.
        error = CErrorBoundary::Text(e);
        // Matches no case below, so the wizard still goes to Finish() and shows the error text
        // after it.
        result = -1;
    }
    switch (result) {
        // Closes with IDOK although the user stopped it, because records read before the stop may
        // already have changed the archive.
        case ITextImportRun::kCancelled:
            Inform(LoadString(Str::MsgRunCancelledByUser), MB_ICONINFORMATION);
            EndDialog(IDOK);
            return;
        case ITextImportRun::kNoSettings:
        case ITextImportRun::kCannotOpen:
        case ITextImportRun::kAlreadyOpen:
            // Nothing was read: the caller must not take the archive for changed.
            Inform(LoadString(Str::MsgFileCannotBeOpened), MB_ICONWARNING);
            EndDialog(IDCANCEL);
            return;
        default:
            break;
    }
    // Reached by a completed run and by one that an exception stopped. EndDialog is not called on
    // this path.
    Finish();
    if (result == -1) {
        Inform(LoadString(Str::MsgErrorOccurred).arg(error.left(kMaxErrorText)), MB_ICONWARNING);
    } else if (result == ITextImportRun::kValuesCut) {
        Inform(LoadString(Str::MsgDataCut), MB_ICONWARNING);
    }
}

}  // namespace zv
