/*
 * Binds the five gallery pages to one COptionHTML and starts the run on the last of them.
 * LeavePage lets each of the first four pages check and save its part before the wizard moves on.
 * The picture list and the program folder go straight to page 5, which does the work when RunWork
 * is called.
 */
#include "CDiaHTML.h"

#include "CDiaHTMLStep1.h"
#include "CDiaHTMLStep2.h"
#include "CDiaHTMLStep3.h"
#include "CDiaHTMLStep4.h"
#include "CDiaHTMLStep5.h"
#include "DlgCDiaHTML.h"
#include "StringIds.h"

namespace zv {

namespace {
// Returns a filled object so that m_option can be loaded in the initialiser list. It is declared
// before the pages, so the settings are there when the first page is built.
COptionHTML Loaded(const CSettingsStore& store) {
    COptionHTML option;
    option.Load(store);
    return option;
}
}  // namespace

CDiaHTML::CDiaHTML(const QString& databasePath, CSettingsStore& store, QWidget* parent)
    : CWizardFrame(QString::fromLatin1(DlgCDiaHTML::kTemplate), parent),
      m_option(Loaded(store)),
      m_step1(new CDiaHTMLStep1(m_option, store, this)),
      m_step2(new CDiaHTMLStep2(m_option, store, this)),
      m_step3(new CDiaHTMLStep3(m_option, store, this)),
      m_step4(new CDiaHTMLStep4(m_option, store, this)),
      m_step5(new CDiaHTMLStep5(databasePath, m_option, this)) {
    // The order has to match the numbers in LeavePage, where m_step1 is 0 and m_step4 is 3.
    AddPage(m_step1, Str::TitleGallery1);
    AddPage(m_step2, Str::TitleGallery2);
    AddPage(m_step3, Str::TitleGallery3);
    AddPage(m_step4, Str::TitleGallery4);
    AddPage(m_step5, Str::TitleGallery5);
}

CDiaHTML::~CDiaHTML() = default;

void CDiaHTML::SetPictureList(const std::vector<qint32>& pictures) {
    m_step5->SetPictureList(pictures);
}

const std::vector<qint32>& CDiaHTML::GetPictureList() const {
    return m_step5->GetPictureList();
}

void CDiaHTML::SetProgramFolder(const QString& folder) {
    m_step5->SetProgramFolder(folder);
}

bool CDiaHTML::LeavePage(int page) {
    switch (page) {
        case 0:
            return m_step1->CheckAndSave();
        case 1:
            return m_step2->CheckAndSave();
        case 2:
            return m_step3->CheckAndSave();
        case 3:
            return m_step4->CheckAndSave();
        default:
            return false;
    }
}

void CDiaHTML::RunWork() {
    // An engine error reaches the error boundary; the wizard is done either way.
    struct CFinish {
        CDiaHTML* wizard;
        ~CFinish() { wizard->Finish(); }
    } finish{this};
    m_step5->Run();
}

}  // namespace zv
