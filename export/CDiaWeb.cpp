/*
 * Builds the five-page web transfer wizard and saves a page's settings when it is left. The option
 * objects live in the wizard and are loaded before the pages are created, because the pages work
 * on them by reference. One COptionWeb is shared by the data set, FTP and transfer pages, so what
 * one page takes over is seen by the next. The picture list is passed straight on to the transfer
 * page.
 */
#include "CDiaWeb.h"

#include "CAppData.h"
#include "CDiaWebDb.h"
#include "CDiaWebFtp.h"
#include "CDiaWebImage.h"
#include "CDiaWebTransfer.h"
#include "DlgCDiaWeb.h"
#include "StringIds.h"

namespace zv {

namespace {

COptionWebImage Loaded(CAppData& appData, int flag) {
    COptionWebImage options;
    options.Load(appData.GetSettingsStore(), flag);
    return options;
}

COptionWeb LoadedWeb(CAppData& appData) {
    COptionWeb web;
    web.Load(appData.GetSettingsStore(), appData.GetPasswordVault());
    return web;
}

}  // namespace

CDiaWeb::CDiaWeb(CAppData& appData, QWidget* parent)
    : CWizardFrame(QString::fromLatin1(DlgCDiaWeb::kTemplate), parent),
      m_thumbs(Loaded(appData, CDiaWebImage::kThumbnails)),
      m_detail(Loaded(appData, CDiaWebImage::kDetailImages)),
      m_web(LoadedWeb(appData)),
      m_thumbPage(new CDiaWebImage(CDiaWebImage::kThumbnails, m_thumbs, appData.GetSettingsStore(), this)),
      m_detailPage(new CDiaWebImage(CDiaWebImage::kDetailImages, m_detail, appData.GetSettingsStore(), this)),
      m_dbPage(new CDiaWebDb(m_web, appData.GetSettingsStore(), appData.GetPasswordVault(), this)),
      m_ftpPage(new CDiaWebFtp(m_web, appData.GetSettingsStore(), appData.GetPasswordVault(), this)),
      m_transferPage(new CDiaWebTransfer(m_web, m_thumbs, m_detail, appData, this)) {
    // The order of the AddPage calls fixes the page numbers that LeavePage switches on; a page
    // moved here has to be moved there too.
    SetLastPageStartsItself();
    AddPage(m_thumbPage, Str::TitleWeb1);
    AddPage(m_detailPage, Str::TitleWeb2);
    AddPage(m_dbPage, Str::TitleWeb3);
    AddPage(m_ftpPage, Str::TitleWeb4);
    AddPage(m_transferPage, Str::TitleWeb5);
}

CDiaWeb::~CDiaWeb() = default;

void CDiaWeb::SetPictureList(std::vector<qint32> pictures) {
    m_transferPage->SetPictureList(std::move(pictures));
}

bool CDiaWeb::LeavePage(int page) {
    switch (page) {
        case 0:
            return m_thumbPage->SaveSettings();
        case 1:
            return m_detailPage->SaveSettings();
        case 2:
            return m_dbPage->SaveSettings();
        case 3:
            return m_ftpPage->SaveSettings();
        // The transfer page, number 4, has nothing to save here, and false means it is not left
        // this way.
        default:
            return false;
    }
}

}  // namespace zv
