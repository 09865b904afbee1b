/*
 * Lets the user switch thumbnails on and name their folder, and saves the choice once the folder
 * passes its check. OnOK runs Validate, then Apply, then closes; a failed check leaves the dialog
 * open with the focus in the folder field. That field carries the path between the steps: Validate
 * writes the trimmed text back and Apply reads it from there. Without options the dialog can still
 * be closed, but nothing is saved.
 */
#include "CDiaThumbWizard.h"

#include <QCheckBox>

#include "CDiaDirSelect.h"
#include "CMainFrameHub.h"
#include "COptionThumb.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaThumbWizard.h"
#include "FolderHelpers.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 90;
}

CDiaThumbWizard::CDiaThumbWizard(CSettingsStore& store, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaThumbWizard::kTemplate), parent), m_store(store) {}

bool CDiaThumbWizard::OnInitDialog() {
    if (m_options) {
        CheckDlgButton(DlgCDiaThumbWizard::Use, m_options->GetOn() != 0);
        SetDlgItemText(DlgCDiaThumbWizard::Folder, m_options->GetFolder());
    }
    // Unlike toggled, clicked does not fire when code sets the box, so only the user's own click
    // moves the focus. The first state is therefore set by the direct EnableControls call below.
    connect(Item<QCheckBox>(DlgCDiaThumbWizard::Use), &QCheckBox::clicked, this, [this](bool checked) {
        EnableControls();
        if (checked) GotoDlgCtrl(DlgCDiaThumbWizard::Folder);
    });
    EnableControls();
    return true;
}

void CDiaThumbWizard::EnableControls() {
    const bool use = IsDlgButtonChecked(DlgCDiaThumbWizard::Use);
    EnableDlgItem(DlgCDiaThumbWizard::Folder, use);
    EnableDlgItem(DlgCDiaThumbWizard::Browse, use);
    ShowDlgItem(DlgCDiaThumbWizard::DontShowAgain, !m_hideDontShowAgain);
}

void CDiaThumbWizard::OnCommand(int id) {
    if (id != DlgCDiaThumbWizard::Browse) return;
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(DlgCDiaThumbWizard::Folder));
    if (picker.DoModal() == IDOK) SetDlgItemText(DlgCDiaThumbWizard::Folder, picker.GetPath());
}

void CDiaThumbWizard::Fail(int stringId) {
    ZvMessageBox(this, LoadString(stringId), LoadString(Str::CaptionInformation), MB_OK | MB_ICONWARNING);
    GotoDlgCtrl(DlgCDiaThumbWizard::Folder);
}

bool CDiaThumbWizard::Validate() {
    // An unused folder is not checked, so a bad path cannot keep the user from switching
    // thumbnails off.
    if (!IsDlgButtonChecked(DlgCDiaThumbWizard::Use)) return true;
    QString folder = GetDlgItemText(DlgCDiaThumbWizard::Folder).trimmed();
    SetDlgItemText(DlgCDiaThumbWizard::Folder, folder);
    if (folder.isEmpty()) {
        Fail(Str::MsgPathMissing);
        return false;
    }
    switch (CheckFolderPath(folder)) {
        case kFolderNoDrive:
            Fail(Str::MsgNoDrive);
            return false;
        case kFolderInvalid:
            Fail(Str::MsgInvalidFolder);
            return false;
        case kFolderMissing:
            // A refusal is not treated as an error: no warning follows, only the focus goes back
            // to the field.
            if (ZvMessageBox(this, LoadString(Str::MsgCreatePictureFolder), LoadString(Str::CaptionQuestion),
                             MB_YESNO | MB_ICONQUESTION) != IDYES) {
                GotoDlgCtrl(DlgCDiaThumbWizard::Folder);
                return false;
            }
            // A folder that cannot be made is said, not passed.
            if (!CreateFolderPath(folder)) {
                Fail(Str::MsgNoDrive);
                return false;
            }
            break;
        // Any other result of the folder check passes.
        default:
            break;
    }
    SetDlgItemText(DlgCDiaThumbWizard::Folder, folder);
    return true;
}

void CDiaThumbWizard::Apply() {
    if (!m_options) return;
    const bool use = IsDlgButtonChecked(DlgCDiaThumbWizard::Use);
    // When the box is unticked the options keep their earlier folder, so it is still there when
    // thumbnails are switched on again.
    if (use) m_options->SetFolder(GetDlgItemText(DlgCDiaThumbWizard::Folder));
    m_options->SetOn(use ? 1 : 0);
    // The flag is the reverse of the box: ticked stores 0, unticked stores 1.
    m_options->SetWizard(IsDlgButtonChecked(DlgCDiaThumbWizard::DontShowAgain) ? 0 : 1);
    m_options->Save(m_store);
}

void CDiaThumbWizard::OnOK() {
    if (!Validate()) return;
    Apply();
    EndDialog(IDOK);
}

void CDiaThumbWizard::OnHelpKey() {
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->SendUserMessage({UM_SHOW_HELP, kHelpTopic, 0});
}

}  // namespace zv
