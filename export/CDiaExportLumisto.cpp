/*
 * Edits the settings of the detail-link list and writes the list on request. The dialog keeps no
 * copy of the settings: OnInitDialog loads them into the controls, and OnExport reads them back
 * from there, saves them and runs COpExportDetailLinks. The outcome decides the look of the
 * closing message, while its text comes from the run itself.
 */
#include "CDiaExportLumisto.h"

#include <QFileInfo>
#include <utility>

#include "COpExportDetailLinks.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaExportLumisto.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

CDiaExportLumisto::CDiaExportLumisto(QString databasePath, CSettingsStore& store, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaExportLumisto::kTemplate), parent),
      m_databasePath(std::move(databasePath)),
      m_store(store) {}

bool CDiaExportLumisto::OnInitDialog() {
    COpExportDetailLinks::CSettings settings;
    settings.Load(m_store);
    SetDlgItemText(DlgCDiaExportLumisto::Filename, settings.filename);
    SetDlgItemText(DlgCDiaExportLumisto::Domain, settings.domain);
    SetDlgItemText(DlgCDiaExportLumisto::Root, settings.root);
    CheckDlgButton(DlgCDiaExportLumisto::Panorama, settings.panorama);
    return true;
}

void CDiaExportLumisto::OnCommand(int id) {
    if (id == DlgCDiaExportLumisto::Export)
        OnExport();
    else if (id == DlgCDiaExportLumisto::Browse)
        OnBrowse();
}

void CDiaExportLumisto::OnBrowse() {
    const QString current = GetDlgItemText(DlgCDiaExportLumisto::Filename);
    // The picker opens in the folder of the name now in the edit: "/srv/web/links.txt" gives
    // "/srv/web". An empty edit passes an empty folder, since absolutePath of an empty name would
    // not mean a choice of the user.
    const QString chosen = CServices::FileDialogs().GetSaveFileName(
        this, windowTitle(), current.isEmpty() ? QString() : QFileInfo(current).absolutePath(),
        CFileDialogService::QtFilter(LoadString(Str::FilterTextFiles)));
    // An empty result means that nothing was chosen; the name in the edit then stays.
    if (!chosen.isEmpty()) SetDlgItemText(DlgCDiaExportLumisto::Filename, chosen);
}

void CDiaExportLumisto::OnExport() {
    COpExportDetailLinks::CSettings settings;
    settings.filename = GetDlgItemText(DlgCDiaExportLumisto::Filename);
    settings.domain = GetDlgItemText(DlgCDiaExportLumisto::Domain);
    settings.root = GetDlgItemText(DlgCDiaExportLumisto::Root);
    settings.panorama = IsDlgButtonChecked(DlgCDiaExportLumisto::Panorama);
    // Saved before the run, so the input is there next time even when the list could not be
    // written.
    settings.Save(m_store);
    const COpExportDetailLinks::CResult result = COpExportDetailLinks(m_databasePath, settings).Run();
    if (result.outcome == COpExportDetailLinks::EOutcome::Written)
        ZvMessageBox(this, result.message, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
    else
        ZvMessageBox(this, result.message, LoadString(Str::AppTitle), MB_OK | MB_ICONWARNING);
}

}  // namespace zv
