/*
 * Sets up a medium from a prefilled path and name, which the user can accept as they are or
 * change. OK passes the entries through COpMediumSave in its kSetup mode: Check first, then the
 * folder check, then Run. Either refusal moves the focus to the field concerned and leaves the
 * dialog open with nothing stored.
 */
#include "CDiaMediumWizard.h"

#include <QDir>
#include <QLineEdit>

#include "CConnectionRegistry.h"
#include "CDiaDirSelect.h"
#include "COpMediumSave.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaMediumWizard.h"
#include "HelpTopic.h"
#include "MediumFolderCheck.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 89;

}  // namespace

CDiaMediumWizard::CDiaMediumWizard(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaMediumWizard::kTemplate), parent),
      m_databasePath(databasePath) {}

bool CDiaMediumWizard::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaMediumWizard::Path)->setMaxLength(255);
    Item<QLineEdit>(DlgCDiaMediumWizard::Name)->setMaxLength(50);
    // The home folder stands in for the first drive.
    SetDlgItemText(DlgCDiaMediumWizard::Path, QDir::homePath() + QLatin1Char('/'));
    SetDlgItemText(DlgCDiaMediumWizard::Name, QStringLiteral("Laufwerk C"));
    return true;
}

void CDiaMediumWizard::OnCommand(int id) {
    if (id != DlgCDiaMediumWizard::BrowsePath) return;
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(DlgCDiaMediumWizard::Path));
    // Cancelling the picker leaves the typed path alone.
    if (picker.DoModal() == IDOK) SetDlgItemText(DlgCDiaMediumWizard::Path, picker.GetPath());
}

void CDiaMediumWizard::OnOK() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpMediumSave op(*db, COpMediumSave::kSetup);
    op.SetName(GetDlgItemText(DlgCDiaMediumWizard::Name));
    op.SetPath(GetDlgItemText(DlgCDiaMediumWizard::Path));
    const QString caption = LoadString(Str::CaptionInformation);
    // A nonzero result is the string id of the message, and it also picks the field: a missing
    // name leads to Name, other refusals to Path.
    if (const int refusal = op.Check()) {
        ZvMessageBox(this, LoadString(refusal), caption, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(refusal == Str::MsgNameMissing ? DlgCDiaMediumWizard::Name : DlgCDiaMediumWizard::Path);
        return;
    }
    // Tests the path as the operation holds it, not the text of the field.
    if (!CheckMediumFolder(this, op.GetPath(), caption)) {
        GotoDlgCtrl(DlgCDiaMediumWizard::Path);
        return;
    }
    op.Run();
    EndDialog(IDOK);
}

void CDiaMediumWizard::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
