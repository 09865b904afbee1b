/*
 * Edits the thumbnail settings and gives a notice when the new values call for one against those
 * present at binding. SetOption takes a snapshot into m_kept, OnInitDialog fills the controls, and
 * OnOK stores them after CheckInput has tested the size, then the folder, and compared the result
 * with the snapshot. ReadSize is a shared gate: OK, the folder button and the on/off box all stop
 * at a bad size.
 */
#include "CDiaOptionThumb.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "COptionThumb.h"
#include "CServices.h"
#include "CStringTable.h"
#include "DlgCDiaOptionThumb.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {
constexpr int kHelpTopic = 83;
// Quality 0 high, 1 medium, 2 low.
constexpr int kRadioQuality[] = {1832, 1833, 1660};
// Greyed out while thumbnails are off.
constexpr int kThumbControls[] = {1834, 1831, 1835, 1836, 1832, 1833, 1660, 1841};
}  // namespace

CDiaOptionThumb::CDiaOptionThumb(QWidget* parent)
    : COptionPage(QString::fromLatin1(DlgCDiaOptionThumb::kTemplate), kHelpTopic, parent) {}

void CDiaOptionThumb::SetOption(COptionThumb* option) {
    m_option = option;
    if (m_option) {
        // A copy is needed because OnOK overwrites the option object. The snapshot is renewed only
        // by binding again, and binding null leaves the previous one in place.
        m_kept = {m_option->GetFolder(), m_option->GetQuality(), m_option->GetSize(), m_option->GetOn() != 0};
    }
}

bool CDiaOptionThumb::OnInitDialog() {
    if (m_option) {
        SetDlgItemText(DlgCDiaOptionThumb::EditFolder, m_option->GetFolder());
        const int quality = m_option->GetQuality();
        // A quality outside 0 to 2 checks no button, and QualityChoice then returns -1 unless the
        // user picks one.
        if (quality >= 0 && quality < 3) CheckDlgButton(kRadioQuality[quality], true);
        SetDlgItemInt(DlgCDiaOptionThumb::EditSize, m_option->GetSize());
        CheckDlgButton(DlgCDiaOptionThumb::CheckOn, m_option->GetOn() != 0);
        CheckDlgButton(DlgCDiaOptionThumb::CheckOriginalFirst, m_option->GetOriginalFirst() != 0);
    }
    // Unlike toggled, clicked is not emitted when code sets the box, so loading the state above or
    // restoring it later does not run the size check.
    connect(Item<QCheckBox>(DlgCDiaOptionThumb::CheckOn), &QCheckBox::clicked, this,
            &CDiaOptionThumb::OnThumbnailsClicked);
    EnableThumbControls();
    return true;
}

void CDiaOptionThumb::EnableThumbControls() {
    const bool on = IsDlgButtonChecked(DlgCDiaOptionThumb::CheckOn);
    for (const int id : kThumbControls) EnableDlgItem(id, on);
}

// A click with a bad size changes nothing: the box keeps its state.
void CDiaOptionThumb::OnThumbnailsClicked(bool checked) {
    int size = 0;
    if (!ReadSize(&size)) {
        // The argument is the state after the click, so its opposite is the one to restore. The
        // blocker keeps the restoring from reaching listeners as a further change.
        const QSignalBlocker blocker(Item<QCheckBox>(DlgCDiaOptionThumb::CheckOn));
        CheckDlgButton(DlgCDiaOptionThumb::CheckOn, !checked);
        return;
    }
    EnableThumbControls();
}

void CDiaOptionThumb::OnCommand(int id) {
    int size = 0;
    // The id is tested first, so another command does not bring up the size message. The size
    // itself is not used here; it only has to be valid before a folder is chosen.
    if (id == DlgCDiaOptionThumb::ButtonFolder && ReadSize(&size))
        ChooseFolder(DlgCDiaOptionThumb::EditFolder);
}

bool CDiaOptionThumb::ReadSize(int* size) {
    const CInputCheck sizeCheck = CheckThumbSize(GetDlgItemText(DlgCDiaOptionThumb::EditSize), size);
    if (sizeCheck.Passed()) return true;
    // The number messages are the framework's own: the program title as caption.
    ZvMessageBox(this, sizeCheck.Text(), LoadString(Str::AppTitle), MB_ICONWARNING);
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
    *folder = GetDlgItemText(DlgCDiaOptionThumb::EditFolder);
    const CFolderCheck folderCheck = CheckThumbFolder(*folder);
    if (!AcceptFolder(folderCheck, *folder, LoadString(Str::CaptionInformation),
                      DlgCDiaOptionThumb::EditFolder))
        return false;
    // The members follow the same order as in SetOption: folder, quality, size, on.
    const CThumbShape now{*folder, QualityChoice(), *size, IsDlgButtonChecked(DlgCDiaOptionThumb::CheckOn)};
    // The notice only informs; the input counts as passed either way.
    if (ThumbChangeNoticeDue(m_kept, now)) Inform(Str::MsgNotice, MB_ICONINFORMATION);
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
        m_option->SetOn(IsDlgButtonChecked(DlgCDiaOptionThumb::CheckOn) ? 1 : 0);
        m_option->SetOriginalFirst(IsDlgButtonChecked(DlgCDiaOptionThumb::CheckOriginalFirst) ? 1 : 0);
        m_option->Save(Store());
    }
    EndDialog(IDOK);
}

}  // namespace zv
