/*
 * Drives a progress window with one bar for the current part and one for the total, each with a
 * label. The control ids come in through Ids, so another template can use the same code by passing
 * its own. Texts are kept in members, and each change of a text, range or position writes both
 * labels again.
 */
#include "CDiaStatus.h"
#include "DlgCDiaStatus.h"

#include <QProgressBar>

namespace zv {

CDiaStatus::CDiaStatus(QWidget* parent)
    : CDiaStatus(QString::fromLatin1(DlgCDiaStatus::kTemplate),
                 Ids{DlgCDiaStatus::PartBar, DlgCDiaStatus::TotalBar, DlgCDiaStatus::TextTeil,
                     DlgCDiaStatus::TextGesamt},
                 0, parent) {}

CDiaStatus::CDiaStatus(const QString& templateName, const Ids& ids, int cancelButtonId, QWidget* parent)
    : CProgressWindow(templateName, cancelButtonId, parent), m_ids(ids) {}

bool CDiaStatus::OnInitDialog() {
    RefreshLabels();
    return true;
}

void CDiaStatus::SetTotalRange(int n) {
    SetRange(m_ids.totalBar, n);
}

void CDiaStatus::SetPartRange(int n) {
    SetRange(m_ids.partBar, n);
}

void CDiaStatus::SetTotalPos(int pos) {
    SetPos(m_ids.totalBar, pos);
}

void CDiaStatus::SetPartPos(int pos) {
    SetPos(m_ids.partBar, pos);
}

void CDiaStatus::SetTotalText(const QString& text) {
    m_totalText = text;
    RefreshLabels();
}

void CDiaStatus::SetPartText(const QString& text) {
    m_partText = text;
    RefreshLabels();
}

void CDiaStatus::SetRange(int barId, int n) {
    auto* bar = Item<QProgressBar>(barId);
    // With n = 0 Qt shows a busy indicator instead of a share done.
    bar->setRange(0, n);
    bar->setValue(0);
    RefreshLabels();
}

void CDiaStatus::SetPos(int barId, int pos) {
    auto* bar = Item<QProgressBar>(barId);
    // QProgressBar ignores a value outside its range, so the position is limited first: 12 in a
    // range of 0 to 10 becomes 10 and fills the bar.
    bar->setValue(qBound(bar->minimum(), pos, bar->maximum()));
    RefreshLabels();
}

void CDiaStatus::RefreshLabels() {
    SetDlgItemText(m_ids.partLabel, m_partText);
    SetDlgItemText(m_ids.totalLabel, m_totalText);
}

}  // namespace zv
