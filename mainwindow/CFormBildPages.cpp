// The detail pages of the picture window: each is built when first shown or asked for, and only the visible
// page is filled when the current picture changes; a page shown later is filled then.
#include <QScopedValueRollback>
#include <QTabBar>
#include <algorithm>

#include "CAnchorLayout.h"
#include "CAppData.h"
#include "CDiaPictDetAllg.h"
#include "CDiaPictDetAllg2.h"
#include "CDiaPictDetDigital.h"
#include "CDiaPictDetTech.h"
#include "CFieldPanelStyle.h"
#include "CFormBild.h"
#include "COptionMisc.h"
#include "CRecBild.h"
#include "DlgCFormBild.h"

namespace zv {

CPictDetPage* CFormBild::BuiltPage(int tab) const {
    switch (tab) {
        case 0:
            return m_pPageGeneral;
        case 1:
            return m_pPageGeneral2;
        case 2:
            return m_pPageTech;
        default:
            return m_pPageDigital;
    }
}

CPictDetPage* CFormBild::CurrentPage(int tab) const {
    CPictDetPage* page = BuiltPage(tab);
    return page && !m_pageStale[static_cast<size_t>(tab)] ? page : nullptr;
}

CPictDetPage& CFormBild::Page(int tab) {
    if (!BuiltPage(tab)) BuildPage(tab);
    RefreshPage(tab);
    return *BuiltPage(tab);
}

CDiaPictDetAllg& CFormBild::PageGeneral() {
    Page(0);
    return *m_pPageGeneral;
}

CDiaPictDetAllg2& CFormBild::PageGeneral2() {
    Page(1);
    return *m_pPageGeneral2;
}

CDiaPictDetTech& CFormBild::PageTech() {
    Page(2);
    return *m_pPageTech;
}

CDiaPictDetDigital& CFormBild::PageDigital() {
    Page(3);
    return *m_pPageDigital;
}

void CFormBild::BuildPage(int tab) {
    CPictDetPage* page = nullptr;
    switch (tab) {
        case 0:
            page = m_pPageGeneral =
                new CDiaPictDetAllg(m_databasePath, m_appData.GetOptionMisc().GetShowCountryState(), this);
            break;
        case 1:
            page = m_pPageGeneral2 = new CDiaPictDetAllg2(m_databasePath, this);
            break;
        case 2:
            page = m_pPageTech = new CDiaPictDetTech(m_databasePath, this);
            break;
        default:
            m_pPageDigital = new CDiaPictDetDigital(m_databasePath, this);
            m_pPageDigital->SetOptionMisc(&m_appData.GetOptionMisc());
            m_pPageDigital->SetOptionThumb(&m_appData.GetOptionThumb());
            // A replaced thumbnail is shown again: the light table reloads the current picture's tile.
            connect(m_pPageDigital, &CDiaPictDetDigital::ThumbnailReplaced, this,
                    [this] { ShowCurrentImage(); });
            page = m_pPageDigital;
            break;
    }
    page->Create();
    m_fieldStyle->Apply(page);
    page->setVisible(tab == std::max(0, CurrentTab()));
    // The pages lie over the tab control and follow it, from their place for the template's size.
    const QRect place(
        CDialogBuilder::ToPixels(QRect(8, 163, 368, 191), CDialogBuilder::BaseUnits(font())).topLeft(),
        page->size());
    page->move(place.topLeft());
    if (CAnchorLayout* layout = CDialogBuilder::Layout(this)) {
        layout->Follow(page, layout->FollowOf(GetDlgItem(DlgCFormBild::Tabs)));
        layout->Rebase(page, place);
    }
    connect(page, &CPictDetPage::PictureModified, this, &CFormBild::OnPageModified);
    // The pages lie below the fields of the current picture and above the buttons: so does their Tab.
    QWidget* lastStop = GetDlgItem(DlgCFormBild::Datum);
    for (int i = 0; i <= tab; ++i) {
        if (CPictDetPage* built = BuiltPage(i)) lastStop = CDialogBuilder::PlaceInTabOrder(lastStop, built);
    }
    page->EnableControls(m_bNewPicture || m_nCurrentNr >= 0);
    // A new page is empty: it shows no picture as it is, and needs no reading then.
    m_pageStale[static_cast<size_t>(tab)] = m_pagesPicture >= 0;
}

void CFormBild::RefreshPage(int tab, const CRecBild* positioned) {
    CPictDetPage* page = BuiltPage(tab);
    if (!page || !m_pageStale[static_cast<size_t>(tab)]) return;
    const QScopedValueRollback<bool> loading(m_bLoading, true);
    m_pageStale[static_cast<size_t>(tab)] = false;
    if (m_pagesPicture >= 0 && !positioned && m_record && m_record->SeekNr(m_pagesPicture))
        positioned = m_record.get();
    if (m_pagesPicture >= 0 && positioned) {
        page->LoadFromRecord(*positioned);
        if (tab == 0) m_pPageGeneral->LoadKeywords(m_pagesPicture);
    } else {
        page->LoadFromRecord(CRecBild(m_databasePath));
        if (tab == 0) m_pPageGeneral->LoadKeywords(-1);
    }
    page->ResetModified();
}

void CFormBild::ShowOnPages(int picture, const CRecBild* positioned) {
    m_pagesPicture = picture;
    for (int tab = 0; tab < 4; ++tab) {
        m_pageStale[static_cast<size_t>(tab)] = true;
        if (CPictDetPage* page = BuiltPage(tab)) page->ResetModified();
    }
    const int tab = std::max(0, CurrentTab());
    if (!BuiltPage(tab)) BuildPage(tab);
    RefreshPage(tab, positioned);
}

int CFormBild::CurrentTab() const {
    return m_tabPages->currentIndex();
}

void CFormBild::SelectTab(int tab) {
    if (m_tabPages->currentIndex() != tab) m_tabPages->setCurrentIndex(tab);
    ShowSelectedPage();
}

void CFormBild::ShowSelectedPage() {
    const int tab = std::max(0, m_tabPages->currentIndex());
    Page(tab);
    for (int i = 0; i < 4; ++i) {
        if (CPictDetPage* page = BuiltPage(i)) page->setVisible(i == tab);
    }
    for (int id : {DlgCFormBild::DateTimeLabel, DlgCFormBild::Date, DlgCFormBild::CalendarButton,
                   DlgCFormBild::Time, DlgCFormBild::Datum})
        GetDlgItem(id)->setVisible(tab == 0);
}

}  // namespace zv
