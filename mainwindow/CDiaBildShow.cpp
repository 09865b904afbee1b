#include "CDiaBildShow.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>

#include "CDataFolder.h"
#include "COpString.h"
#include "CServices.h"
#include "CSpinButton.h"
#include "CStringTable.h"
#include "HelpTopic.h"
#include "WinTypes.h"
#include "ZvText.h"

namespace zv {

namespace {

constexpr int kAutoMode = 1586;
constexpr int kSeconds = 1450;
constexpr int kSpin = 1673;
constexpr int kRepeat = 1674;
constexpr int kLabelBefore = 1676;
constexpr int kLabelAfter = 1675;
constexpr int kMaxSecondsLength = 8;
constexpr int kHelpTopic = 57;
constexpr int kTextDurationRange = 600;
constexpr int kCaptionInformation = 143;

}  // namespace

CDiaBildShow::CDiaBildShow(QWidget* parent) : CDialogBase(QStringLiteral("CDiaBildShow"), parent) {}

int CDiaBildShow::SecondsToStore(bool autoMode, const QString& text) {
    if (!autoMode) return kManualSeconds;
    QString number = text;
    if (number.trimmed().isEmpty() || !TrimBlanks(number)) return -1;
    const qint64 seconds = AtoI64(number);
    if (seconds < CDataFolder::kMinSeconds || seconds > CDataFolder::kMaxSeconds) return -1;
    return static_cast<int>(seconds);
}

bool CDiaBildShow::OnInitDialog() {
    auto* seconds = Item<QLineEdit>(kSeconds);
    seconds->setMaxLength(kMaxSecondsLength);
    seconds->installEventFilter(this);
    connect(Item<CSpinButton>(kSpin), &CSpinButton::Stepped, this, &CDiaBildShow::StepSeconds);
    connect(Item<QCheckBox>(kAutoMode), &QCheckBox::clicked, this, &CDiaBildShow::EnableSecondsControls);
    if (m_folder) {
        CheckDlgButton(kAutoMode, m_folder->GetAutoMode());
        CheckDlgButton(kRepeat, m_folder->GetRepeat());
        SetDlgItemText(kSeconds, QString::number(m_folder->GetSeconds()));
    }
    EnableSecondsControls();
    return true;
}

void CDiaBildShow::EnableSecondsControls() {
    const bool on = IsDlgButtonChecked(kAutoMode);
    for (int id : {kLabelBefore, kSeconds, kSpin, kLabelAfter, kRepeat}) EnableDlgItem(id, on);
}

// The up-down control runs from 2 to 60; it sets the number of the seconds field.
void CDiaBildShow::StepSeconds(int delta) {
    const int current = AtoI(GetDlgItemText(kSeconds));
    const int next = qBound(CDataFolder::kMinSeconds, current + delta, CDataFolder::kMaxSeconds);
    SetDlgItemText(kSeconds, QString::number(next));
}

bool CDiaBildShow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GetDlgItem(kSeconds) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            StepSeconds(key == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return CDialogBase::eventFilter(watched, event);
}

void CDiaBildShow::OnOK() {
    const bool autoMode = IsDlgButtonChecked(kAutoMode);
    const int seconds = SecondsToStore(autoMode, GetDlgItemText(kSeconds));
    if (seconds < 0) {
        const QString text =
            LoadString(kTextDurationRange).arg(CDataFolder::kMinSeconds).arg(CDataFolder::kMaxSeconds);
        ZvMessageBox(this, text, LoadString(kCaptionInformation), MB_OK | MB_ICONINFORMATION);
        GotoDlgCtrl(kSeconds);
        return;
    }
    if (m_folder) {
        m_folder->SetAutoMode(autoMode);
        m_folder->SetRepeat(IsDlgButtonChecked(kRepeat));
        m_folder->SetSeconds(seconds);
    }
    EndDialog(IDOK);
}

void CDiaBildShow::OnHelpKey() {
    SendHelpTopic(kHelpTopic);
}

}  // namespace zv
