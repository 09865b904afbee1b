#include "CDiaMedium.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "CConnectionRegistry.h"
#include "CDiaDirSelect.h"
#include "CMainFrameHub.h"
#include "COpMediumSave.h"
#include "CServices.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "MediumFolderCheck.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kName = 1424;
constexpr int kPath = 1425;
constexpr int kLabel = 1426;
constexpr int kDescription = 1580;
constexpr int kStorage = 1581;
constexpr int kBrowse = 1592;
constexpr int kHelpTopic = 38;
constexpr int kCaptionInformation = 143;
constexpr int kMsgNoPath = 522;

}  // namespace

CDiaMedium::CDiaMedium(const QString& databasePath, QWidget* parent)
    : CDialogBase(QStringLiteral("CDiaMedium"), parent), m_databasePath(databasePath) {}

bool CDiaMedium::OnInitDialog() {
    Item<QLineEdit>(kName)->setMaxLength(100);
    Item<QLineEdit>(kPath)->setMaxLength(255);
    Item<QLineEdit>(kLabel)->setMaxLength(20);
    Item<QLineEdit>(kStorage)->setMaxLength(100);
    if (m_nr < 0) return true;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpMediumSave medium(*db, COpMediumSave::kEdit);
    if (!medium.Read(m_nr)) return true;
    m_name = medium.GetName();
    SetDlgItemText(kName, medium.GetName());
    SetDlgItemText(kPath, medium.GetPath());
    SetDlgItemText(kLabel, medium.GetLabel());
    SetDlgItemText(kStorage, medium.GetStorage());
    Item<QPlainTextEdit>(kDescription)->setPlainText(medium.GetDescription());
    return true;
}

void CDiaMedium::OnCommand(int id) {
    if (id != kBrowse) return;
    CDiaDirSelect picker(this);
    picker.SetPath(GetDlgItemText(kPath));
    if (picker.DoModal() == IDOK) SetDlgItemText(kPath, picker.GetPath());
}

void CDiaMedium::OnOK() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpMediumSave op(*db, COpMediumSave::kEdit);
    op.SetMediumNr(m_nr);
    op.SetName(GetDlgItemText(kName));
    op.SetPath(GetDlgItemText(kPath));
    op.SetLabel(GetDlgItemText(kLabel));
    op.SetStorage(GetDlgItemText(kStorage));
    op.SetDescription(Item<QPlainTextEdit>(kDescription)->toPlainText().left(255));
    if (const int refusal = op.Check()) {
        // The path warnings of this dialog have no caption.
        const bool onPath = refusal == kMsgNoPath;
        ZvMessageBox(this, LoadString(refusal), onPath ? QString() : LoadString(kCaptionInformation),
                     MB_OK | (onPath ? MB_ICONWARNING : MB_ICONINFORMATION));
        GotoDlgCtrl(onPath ? kPath : kName);
        return;
    }
    if (!CheckMediumFolder(this, op.GetPath(), QString())) {
        GotoDlgCtrl(kPath);
        return;
    }
    m_nr = op.Run();
    m_name = op.GetName();
    m_path = op.GetPath();
    if (CMainFrameHub* hub = CMainFrameHub::Current()) hub->PostUserMessage({UM_RELOAD_MEDIA, 0, 0});
    EndDialog(IDOK);
}

void CDiaMedium::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
