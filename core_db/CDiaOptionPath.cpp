#include "CDiaOptionPath.h"

#include "CAppData.h"
#include "CDataOptions.h"
#include "OptionPageChecks.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 39;
constexpr int kEditFolder1 = 1585;
constexpr int kButtonFolder1 = 1583;
constexpr int kEditFolder2 = 1451;
constexpr int kButtonFolder2 = 1584;
}  // namespace

CDiaOptionPath::CDiaOptionPath(QWidget* parent)
    : COptionPage(QStringLiteral("CDiaOptionPath"), kHelpTopic, parent),
      m_options(CAppData::Installed() ? &CAppData::Installed()->GetDataOptions() : nullptr) {}

bool CDiaOptionPath::OnInitDialog() {
    if (m_options) {
        SetDlgItemText(kEditFolder1, m_options->GetPathPic1());
        SetDlgItemText(kEditFolder2, m_options->GetPathPic2());
    }
    return true;
}

void CDiaOptionPath::OnCommand(int id) {
    if (id == kButtonFolder1) ChooseFolder(kEditFolder1);
    if (id == kButtonFolder2) ChooseFolder(kEditFolder2);
}

bool CDiaOptionPath::CheckFolder(int editId) {
    const QString folder = GetDlgItemText(editId);
    return AcceptFolder(CheckPictureFolder(folder), folder, QString(), editId);
}

void CDiaOptionPath::OnOK() {
    if (!CheckFolder(kEditFolder1) || !CheckFolder(kEditFolder2)) return;
    if (m_options) {
        m_options->SetPathPic1(GetDlgItemText(kEditFolder1));
        m_options->SetPathPic2(GetDlgItemText(kEditFolder2));
        m_options->Save(Store());
    }
    EndSaved();
}

}  // namespace zv
