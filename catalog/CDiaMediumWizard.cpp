#include "CDiaMediumWizard.h"

#include <QDir>
#include <QLineEdit>

#include "CConnectionRegistry.h"
#include "CDiaDirSelect.h"
#include "COpMediumSave.h"
#include "CServices.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "MediumFolderCheck.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kName = 1424;
constexpr int kPath = 1425;
constexpr int kBrowse = 1668;
constexpr int kHelpTopic = 89;
constexpr int kCaptionInformation = 143;
constexpr int kMsgNoName = 496;

}  // namespace

CDiaMediumWizard::CDiaMediumWizard(const QString& databasePath, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaMediumWizard"), parent), m_databasePath(databasePath) {}

bool CDiaMediumWizard::OnInitDialog() {
    Item<QLineEdit>(kPath)->setMaxLength(255);
    Item<QLineEdit>(kName)->setMaxLength(50);
    // The home folder stands in for the first drive.
    SetDlgItemText(kPath, QDir::homePath() + QLatin1Char('/'));
    SetDlgItemText(kName, QStringLiteral("Laufwerk C"));
    return true;
}

void CDiaMediumWizard::OnCommand(int id) {
    if (id != kBrowse) return;
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(kPath));
    if (picker.DoModal() == IDOK) SetDlgItemText(kPath, picker.GetPath());
}

void CDiaMediumWizard::OnOK() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpMediumSave op(*db, COpMediumSave::kSetup);
    op.SetName(GetDlgItemText(kName));
    op.SetPath(GetDlgItemText(kPath));
    const QString caption = LoadString(kCaptionInformation);
    if (const int refusal = op.Check()) {
        ZvMessageBox(this, LoadString(refusal), caption, MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(refusal == kMsgNoName ? kName : kPath);
        return;
    }
    if (!CheckMediumFolder(this, op.GetPath(), caption)) {
        GotoDlgCtrl(kPath);
        return;
    }
    op.Run();
    EndDialog(IDOK);
}

void CDiaMediumWizard::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
