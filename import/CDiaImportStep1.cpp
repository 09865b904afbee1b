/*
 * Lets the user type or browse for the text file and puts its name into the settings shared by the
 * wizard's pages. Browsing changes only the edit field; the name reaches the settings and the
 * store in CheckAndSave, which the wizard calls on leaving the page. The preview and the column
 * list of the later pages depend on that saved name.
 */
#include "CDiaImportStep1.h"

#include <QFileInfo>
#include <QLineEdit>

#include "CKvImportOption.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaImportStep1.h"
#include "FileExists.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 59;
constexpr int kImportSettings = 1;

}  // namespace

CDiaImportStep1::CDiaImportStep1(CKvImportOption& settings, CSettingsStore& store, QWidget* parent)
    : CWizardPage(QString::fromLatin1(DlgCDiaImportStep1::kTemplate), kHelpTopic, parent),
      m_settings(settings),
      m_store(store) {}

bool CDiaImportStep1::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaImportStep1::FileName)->setMaxLength(255);
    SetDlgItemText(DlgCDiaImportStep1::FileName, m_settings.GetFilename());
    return true;
}

void CDiaImportStep1::OnCommand(int id) {
    if (id != DlgCDiaImportStep1::Browse) return;
    // The file dialog opens in the folder of the name now in the field: "C:/data/a.txt" gives
    // "C:/data", a bare "a.txt" gives ".".
    const QString chosen = CServices::FileDialogs().GetOpenFileName(
        this, QString(), QFileInfo(GetDlgItemText(DlgCDiaImportStep1::FileName)).path(),
        CFileDialogService::QtFilter(LoadString(Str::FilterTextFiles)));
    // An empty result means the dialog was cancelled, and the old name stays.
    if (!chosen.isEmpty()) SetDlgItemText(DlgCDiaImportStep1::FileName, chosen);
}

bool CDiaImportStep1::CheckAndSave() {
    const QString name = GetDlgItemText(DlgCDiaImportStep1::FileName);
    // 0 means accepted; otherwise it holds the id of the message to show.
    int refusal = 0;
    if (name.isEmpty()) {
        refusal = Str::MsgEnterFileName;
    } else if (!FileExists(name)) {
        refusal = Str::MsgFileNotFound;
    }
    if (refusal != 0) {
        ZvMessageBox(this, LoadString(refusal), LoadString(Str::CaptionInformation),
                     MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaImportStep1::FileName);
        return false;
    }
    m_settings.SetFilename(name);
    m_settings.Save(m_store, kImportSettings);
    return true;
}

}  // namespace zv
