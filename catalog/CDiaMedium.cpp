/*
 * Loads one storage medium into the edit fields, or leaves them alone for a new one, and stores
 * the entries on OK. Both directions go through COpMediumSave: Read fills the fields at start, and
 * on OK the setters, Check and Run follow in that order. A refused entry puts the focus on the
 * field concerned and keeps the dialog open with nothing stored.
 */
#include "CDiaMedium.h"

#include <QLineEdit>
#include <QPlainTextEdit>

#include "CConnectionRegistry.h"
#include "CDiaDirSelect.h"
#include "CMainFrameHub.h"
#include "COpMediumSave.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaMedium.h"
#include "HelpTopic.h"
#include "MediumFolderCheck.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr int kHelpTopic = 38;

}  // namespace

CDiaMedium::CDiaMedium(const QString& databasePath, QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaMedium::kTemplate), parent), m_databasePath(databasePath) {}

bool CDiaMedium::OnInitDialog() {
    Item<QLineEdit>(DlgCDiaMedium::Name)->setMaxLength(100);
    Item<QLineEdit>(DlgCDiaMedium::Path)->setMaxLength(255);
    Item<QLineEdit>(DlgCDiaMedium::SystemLabel)->setMaxLength(20);
    Item<QLineEdit>(DlgCDiaMedium::Storage)->setMaxLength(100);
    // A negative number marks a new medium, so there is nothing to read.
    if (m_nr < 0) return true;
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpMediumSave medium(*db, COpMediumSave::kEdit);
    if (!medium.Read(m_nr)) return true;
    m_name = medium.GetName();
    SetDlgItemText(DlgCDiaMedium::Name, medium.GetName());
    SetDlgItemText(DlgCDiaMedium::Path, medium.GetPath());
    SetDlgItemText(DlgCDiaMedium::SystemLabel, medium.GetLabel());
    SetDlgItemText(DlgCDiaMedium::Storage, medium.GetStorage());
    Item<QPlainTextEdit>(DlgCDiaMedium::Description)->setPlainText(medium.GetDescription());
    return true;
}

void CDiaMedium::OnCommand(int id) {
    if (id != DlgCDiaMedium::BrowsePath) return;
    CDiaDirSelect picker(this);
    // The picker is given the path already typed; leaving it without OK keeps that path.
    picker.SetPath(GetDlgItemText(DlgCDiaMedium::Path));
    if (picker.DoModal() == IDOK) SetDlgItemText(DlgCDiaMedium::Path, picker.GetPath());
}

void CDiaMedium::OnOK() {
    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    COpMediumSave op(*db, COpMediumSave::kEdit);
    op.SetMediumNr(m_nr);
    op.SetName(GetDlgItemText(DlgCDiaMedium::Name));
    op.SetPath(GetDlgItemText(DlgCDiaMedium::Path));
    op.SetLabel(GetDlgItemText(DlgCDiaMedium::SystemLabel));
    op.SetStorage(GetDlgItemText(DlgCDiaMedium::Storage));
    // A plain text edit has no length limit of its own, so the 255 characters are enforced by
    // cutting: of 300 typed characters the last 45 are dropped.
    op.SetDescription(Item<QPlainTextEdit>(DlgCDiaMedium::Description)->toPlainText().left(255));
    // Check gives 0 for acceptable entries, otherwise the string id of the message to show.
    if (const int refusal = op.Check()) {
        // The path warnings of this dialog have no caption.
        const bool onPath = refusal == Str::MsgPathMissing;
        ZvMessageBox(this, LoadString(refusal), onPath ? QString() : LoadString(Str::CaptionInformation),
                     MB_OK | (onPath ? MB_ICONWARNING : MB_ICONINFORMATION));
        GotoDlgCtrl(onPath ? DlgCDiaMedium::Path : DlgCDiaMedium::Name);
        return;
    }
    if (!CheckMediumFolder(this, op.GetPath(), QString())) {
        GotoDlgCtrl(DlgCDiaMedium::Path);
        return;
    }
    // For a new medium this replaces -1 with the number it was stored under.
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
