/*
 * Turns the calls of a loading or searching operation into the movement of one progress bar.
 * SetRange starts a new run at zero, and Step then counts up by one.
 */
#include "CDiaStatus.h"

#include <QProgressBar>

#include "ViewerDlgCDiaStatus.h"

namespace zv::viewer {

CDiaStatus::CDiaStatus(QWidget* parent) : CDialogBase(QString::fromLatin1(DlgCDiaStatus::kTemplate), parent) {
    Create();
}

bool CDiaStatus::OnInitDialog() {
    SetRange(100);
    return true;
}

void CDiaStatus::SetCaption(const QString& caption) {
    setWindowTitle(caption);
}

void CDiaStatus::SetRange(int n) {
    m_maximum = n;
    // A negative count becomes 0; QProgressBar shows the range 0 to 0 as a busy bar.
    Item<QProgressBar>(DlgCDiaStatus::Progress)->setRange(0, std::max(n, 0));
    SetPos(0);
}

void CDiaStatus::SetPos(int pos) {
    auto* bar = Item<QProgressBar>(DlgCDiaStatus::Progress);
    // QProgressBar ignores a value outside its range, so the position is clamped to reach the
    // nearer end instead.
    bar->setValue(std::clamp(pos, bar->minimum(), bar->maximum()));
    m_steps = 0;
}

void CDiaStatus::Step() {
    ++m_steps;
    if (m_steps < m_maximum) Item<QProgressBar>(DlgCDiaStatus::Progress)->setValue(m_steps);
}

int CDiaStatus::Position() const {
    return Item<QProgressBar>(DlgCDiaStatus::Progress)->value();
}

}  // namespace zv::viewer
