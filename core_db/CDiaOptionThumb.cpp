#include "CDiaOptionThumb.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "COptionThumb.h"
#include "CServices.h"
#include "CStringTable.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 83;
constexpr int kEditFolder = 1450;
constexpr int kButtonFolder = 1830;
constexpr int kCheckOn = 1586;
constexpr int kEditSize = 1831;
constexpr int kCheckOriginalFirst = 1841;
// Quality 0 high, 1 medium, 2 low.
constexpr int kRadioQuality[] = {1832, 1833, 1660};
// Greyed out while thumbnails are off.
constexpr int kThumbControls[] = {1834, 1831, 1835, 1836, 1832, 1833, 1660, 1841};
constexpr int kCaptionInformation = 143;
constexpr int kCaptionProgram = 57344;
constexpr int kMsgNotice = 724;
}  // namespace

CDiaOptionThumb::CDiaOptionThumb(QWidget* parent)
    : COptionPage(QStringLiteral("CDiaOptionThumb"), kHelpTopic, parent) {}

void CDiaOptionThumb::SetOption(COptionThumb* option) {
    m_option = option;
    if (m_option) {
        m_kept = {m_option->GetFolder(), m_option->GetQuality(), m_option->GetSize(), m_option->GetOn() != 0};
    }
}

bool CDiaOptionThumb::OnInitDialog() {
    if (m_option) {
        SetDlgItemText(kEditFolder, m_option->GetFolder());
        const int quality = m_option->GetQuality();
        if (quality >= 0 && quality < 3) CheckDlgButton(kRadioQuality[quality], true);
        SetDlgItemInt(kEditSize, m_option->GetSize());
        CheckDlgButton(kCheckOn, m_option->GetOn() != 0);
        CheckDlgButton(kCheckOriginalFirst, m_option->GetOriginalFirst() != 0);
    }
    connect(Item<QCheckBox>(kCheckOn), &QCheckBox::clicked, this, &CDiaOptionThumb::OnThumbnailsClicked);
    EnableThumbControls();
    return true;
}

void CDiaOptionThumb::EnableThumbControls() {
    const bool on = IsDlgButtonChecked(kCheckOn);
    for (const int id : kThumbControls) EnableDlgItem(id, on);
}

// A click with a bad size changes nothing: the box keeps its state.
void CDiaOptionThumb::OnThumbnailsClicked(bool checked) {
    int size = 0;
    if (!ReadSize(&size)) {
        const QSignalBlocker blocker(Item<QCheckBox>(kCheckOn));
        CheckDlgButton(kCheckOn, !checked);
        return;
    }
    EnableThumbControls();
}

void CDiaOptionThumb::OnCommand(int id) {
    int size = 0;
    if (id == kButtonFolder && ReadSize(&size)) ChooseFolder(kEditFolder);
}

bool CDiaOptionThumb::ReadSize(int* size) {
    const CInputCheck sizeCheck = CheckThumbSize(GetDlgItemText(kEditSize), size);
    if (sizeCheck.Passed()) return true;
    // The number messages are the framework's own: the program title as caption.
    ZvMessageBox(this, sizeCheck.Text(), LoadString(kCaptionProgram), MB_ICONWARNING);
    GotoDlgCtrl(sizeCheck.focusId);
    return false;
}

int CDiaOptionThumb::QualityChoice() const {
    for (int i = 0; i < 3; ++i) {
        if (IsDlgButtonChecked(kRadioQuality[i])) return i;
    }
    return -1;
}

bool CDiaOptionThumb::CheckInput(QString* folder, int* size) {
    if (!ReadSize(size)) return false;
    *folder = GetDlgItemText(kEditFolder);
    const CFolderCheck folderCheck = CheckThumbFolder(*folder);
    if (!AcceptFolder(folderCheck, *folder, LoadString(kCaptionInformation), kEditFolder)) return false;
    const CThumbShape now{*folder, QualityChoice(), *size, IsDlgButtonChecked(kCheckOn)};
    if (ThumbChangeNoticeDue(m_kept, now)) Inform(kMsgNotice, MB_ICONINFORMATION);
    return true;
}

void CDiaOptionThumb::OnOK() {
    QString folder;
    int size = 0;
    if (!CheckInput(&folder, &size)) return;
    if (m_option) {
        m_option->SetFolder(folder);
        m_option->SetQuality(QualityChoice());
        m_option->SetSize(size);
        m_option->SetOn(IsDlgButtonChecked(kCheckOn) ? 1 : 0);
        m_option->SetOriginalFirst(IsDlgButtonChecked(kCheckOriginalFirst) ? 1 : 0);
        m_option->Save(Store());
    }
    EndSaved();
}

}  // namespace zv
