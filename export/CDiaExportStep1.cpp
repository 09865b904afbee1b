/*
 * Asks for the name of the export file and stores it in the settings shared with the other pages.
 * The name gets into the edit from those settings, by typing or from the file picker, and
 * CheckAndSave takes it from there. Nothing is written to the export file on this page.
 */
#include "CDiaExportStep1.h"

#include <QFileInfo>
#include <QLineEdit>

#include "CKvImportOption.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaExportStep1.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 69;
// CDiaExportStep2 passes the same value to Save; keep the two equal.
constexpr int kExportSettings = 0;

}  // namespace

CDiaExportStep1::CDiaExportStep1(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaExportStep1::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaExportStep1::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaExportStep1::FileName)->setMaxLength(255);
    SetDlgItemText(DlgCDiaExportStep1::FileName, m_settings.GetFilename());
    return true;
}

void CDiaExportStep1::OnCommand(int id) {
    if (id != DlgCDiaExportStep1::Browse) return;
    const QString chosen = CServices::FileDialogs().GetSaveFileName(
        this, QString(), QStringLiteral("*.txt"),
        CFileDialogService::QtFilter(LoadString(Str::FilterTextFiles)));
    // A cancelled picker returns an empty name, which must not wipe the one in the edit.
    if (!chosen.isEmpty()) SetDlgItemText(DlgCDiaExportStep1::FileName, chosen);
}

// Returning false keeps the wizard on this page. The settings are touched after both checks have
// passed, so a refused name leaves the earlier one in place.
bool CDiaExportStep1::CheckAndSave() {
    const QString name = GetDlgItemText(DlgCDiaExportStep1::FileName);
    const QString caption = LoadString(Str::CaptionInformation);
    if (name.isEmpty()) {
        ZvMessageBox(this, LoadString(Str::MsgEnterFileName), caption, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaExportStep1::FileName);
        return false;
    }
    // Asked here, the file is written by the run on the last page.
    if (QFileInfo::exists(name) &&
        ZvMessageBox(this, LoadString(Str::AskReplaceExportFile).replace(QLatin1String("%s"), name), caption,
                     MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return false;
    // Set in the shared object first, because Save writes what that object holds.
    m_settings.SetFilename(name);
    m_settings.Save(m_store, kExportSettings);
    return true;
}

}  // namespace zv
