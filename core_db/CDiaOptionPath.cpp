/*
 * Edits the two picture folders kept in the installed application data. The browse buttons work on
 * the edit fields; OK sends both fields through CheckFolder and only then stores and saves them.
 * The options pointer is fetched once, in the constructor, and without installed application data
 * OK still checks the folders but stores nothing.
 */
#include "CDiaOptionPath.h"

#include "CAppData.h"
#include "CDataOptions.h"
#include "DlgCDiaOptionPath.h"
#include "OptionPageChecks.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 39;
}  // namespace

CDiaOptionPath::CDiaOptionPath(QWidget* parent)
    : COptionPage(QString::fromLatin1(DlgCDiaOptionPath::kTemplate), kHelpTopic, parent),
      m_options(CAppData::Installed() ? &CAppData::Installed()->GetDataOptions() : nullptr) {}

bool CDiaOptionPath::OnInitDialog() {
    if (m_options) {
        SetDlgItemText(DlgCDiaOptionPath::EditFolder1, m_options->GetPathPic1());
        SetDlgItemText(DlgCDiaOptionPath::EditFolder2, m_options->GetPathPic2());
    }
    return true;
}

void CDiaOptionPath::OnCommand(int id) {
    if (id == DlgCDiaOptionPath::ButtonFolder1) ChooseFolder(DlgCDiaOptionPath::EditFolder1);
    if (id == DlgCDiaOptionPath::ButtonFolder2) ChooseFolder(DlgCDiaOptionPath::EditFolder2);
}

bool CDiaOptionPath::CheckFolder(int editId) {
    const QString folder = GetDlgItemText(editId);
    return AcceptFolder(CheckPictureFolder(folder), folder, QString(), editId);
}

void CDiaOptionPath::OnOK() {
    // Both checks come before the first setter, so a good folder 1 is not stored when folder 2 is
    // refused.
    if (!CheckFolder(DlgCDiaOptionPath::EditFolder1) || !CheckFolder(DlgCDiaOptionPath::EditFolder2)) return;
    if (m_options) {
        // Read from the field again, so the setting takes the text it holds once AcceptFolder is
        // done.
        m_options->SetPathPic1(GetDlgItemText(DlgCDiaOptionPath::EditFolder1));
        m_options->SetPathPic2(GetDlgItemText(DlgCDiaOptionPath::EditFolder2));
        m_options->Save(Store());
    }
    EndDialog(IDOK);
}

}  // namespace zv
