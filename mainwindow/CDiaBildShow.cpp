/*
 * Shows the slide-show settings of a folder and writes them back on a valid OK. OnInitDialog
 * copies the folder state into the controls, the spin button and the arrow keys share StepSeconds,
 * and OnOK sends the text through SecondsToStore before it stores anything. SetDataFolder must be
 * called before the dialog opens, since without a folder nothing is loaded or saved.
 */
#include "CDiaBildShow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "CDataFolder.h"
#include "COpString.h"
#include "CServices.h"
#include "CSpinButton.h"
#include "CStringTable.h"
#include "DlgCDiaBildShow.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {

namespace {

constexpr int kMaxSecondsLength = 8;
constexpr int kHelpTopic = 57;

}  // namespace

CDiaBildShow::CDiaBildShow(QWidget* parent)
    : CDialogBase(QString::fromLatin1(DlgCDiaBildShow::kTemplate), parent) {}

int CDiaBildShow::SecondsToStore(bool autoMode, const QString& text) {
    if (!autoMode) return kManualSeconds;
    QString number = text;
    if (number.trimmed().isEmpty() || !TrimBlanks(number)) return -1;
    // Read as 64 bits so that the range is tested before the cast to int: 4294967300 is refused
    // here, while cut to 32 bits it would pass as 4.
    const qint64 seconds = AtoI64(number);
    if (seconds < CDataFolder::kMinSeconds || seconds > CDataFolder::kMaxSeconds) return -1;
    return static_cast<int>(seconds);
}

bool CDiaBildShow::OnInitDialog() {
    auto* seconds = Item<QLineEdit>(DlgCDiaBildShow::Seconds);
    seconds->setMaxLength(kMaxSecondsLength);
    // Lets eventFilter see the arrow keys before the field handles them.
    seconds->installEventFilter(this);
    connect(Item<CSpinButton>(DlgCDiaBildShow::Spin), &CSpinButton::Stepped, this,
            &CDiaBildShow::StepSeconds);
    connect(Item<QCheckBox>(DlgCDiaBildShow::AutoMode), &QCheckBox::clicked, this,
            &CDiaBildShow::EnableSecondsControls);
    if (m_folder) {
        CheckDlgButton(DlgCDiaBildShow::AutoMode, m_folder->GetAutoMode());
        CheckDlgButton(DlgCDiaBildShow::Repeat, m_folder->GetRepeat());
        SetDlgItemText(DlgCDiaBildShow::Seconds, QString::number(m_folder->GetSeconds()));
    }
    // The clicked signal comes from user clicks, not from setting the box in code, so the first
    // state has to be applied here.
    EnableSecondsControls();
    return true;
}

// Repeat follows automatic change as well. Disabled controls keep their contents, so OnOK still
// stores the repeat box.
void CDiaBildShow::EnableSecondsControls() {
    const bool on = IsDlgButtonChecked(DlgCDiaBildShow::AutoMode);
    for (int id : {DlgCDiaBildShow::LabelBefore, DlgCDiaBildShow::Seconds, DlgCDiaBildShow::Spin,
                   DlgCDiaBildShow::LabelAfter, DlgCDiaBildShow::Repeat})
        EnableDlgItem(id, on);
}

// The up-down control runs from 2 to 60; it sets the number of the seconds field.
void CDiaBildShow::StepSeconds(int delta) {
    const int current = AtoI(GetDlgItemText(DlgCDiaBildShow::Seconds));
    // At 60 a step up stays at 60, and a typed 500 falls back to 60 with the first step.
    const int next = qBound(CDataFolder::kMinSeconds, current + delta, CDataFolder::kMaxSeconds);
    SetDlgItemText(DlgCDiaBildShow::Seconds, QString::number(next));
}

bool CDiaBildShow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GetDlgItem(DlgCDiaBildShow::Seconds) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepSeconds(key == Qt::Key_Up ? 1 : -1);
            // Consumes the key, so the line edit does not act on it too.
            return true;
        }
    }
    return CDialogBase::eventFilter(watched, event);
}

void CDiaBildShow::OnOK() {
    const bool autoMode = IsDlgButtonChecked(DlgCDiaBildShow::AutoMode);
    const int seconds = SecondsToStore(autoMode, GetDlgItemText(DlgCDiaBildShow::Seconds));
    // The folder is still untouched here, so a refused text changes no setting and the dialog
    // stays open.
    if (seconds < 0) {
        const QString text =
            LoadString(Str::TextDurationRange).arg(CDataFolder::kMinSeconds).arg(CDataFolder::kMaxSeconds);
        ZvMessageBox(this, text, LoadString(Str::CaptionInformation), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(DlgCDiaBildShow::Seconds);
        return;
    }
    if (m_folder) {
        m_folder->SetAutoMode(autoMode);
        m_folder->SetRepeat(IsDlgButtonChecked(DlgCDiaBildShow::Repeat));
        // Without automatic change this is kManualSeconds, which replaces the seconds stored
        // before.
        m_folder->SetSeconds(seconds);
    }
    EndDialog(IDOK);
}

void CDiaBildShow::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
