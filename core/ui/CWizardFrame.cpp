/*
 * Moves a wizard through its pages and guards the ways out. Page switches go through ShowPage, and
 * m_current carries the state: below the page count it names the visible page, equal to the count
 * it means the work is done. Next asks LeavePage, shows the following page and then calls
 * EnterPage or, on arriving at the last page, RunWork. Pages report back through OnUserMessage,
 * which sets the busy state or ends the dialog.
 */
#include "CWizardFrame.h"

#include <QPushButton>

#include "CFormDisabler.h"
#include "CStringTable.h"
#include "CWizardPage.h"
#include "HelpTopic.h"
#include "StringIds.h"
#include "UserMessages.h"
#include "WinTypes.h"

namespace zv {

CWizardFrame::CWizardFrame(const QString& templateName, QWidget* parent)
    : CDialogBase(templateName, parent) {}

void CWizardFrame::AddPage(CWizardPage* page, int titleId) {
    m_pages.push_back({page, titleId});
}

bool CWizardFrame::OnInitDialog() {
    for (const Entry& entry : m_pages) {
        entry.page->Create();
        entry.page->move(0, 0);
    }
    // Needs at least one page: ShowPage reads its title with at(), which throws on an empty list.
    ShowPage(0);
    return true;
}

void CWizardFrame::ShowPage(int index) {
    m_current = index;
    for (int i = 0; i < PageCount(); ++i) Page(i)->setVisible(i == index);
    setWindowTitle(LoadString(m_pages.at(static_cast<std::size_t>(index)).titleId));
    if (m_lastPageStartsItself) {
        // With three pages, index 0 offers only Next, index 1 both buttons and index 2 only Back.
        EnableDlgItem(kBackButton, index > 0);
        EnableDlgItem(kNextButton, index < PageCount() - 1);
    }
    // The page's first control that takes the focus by Tab.
    for (QWidget* child : Page(index)->findChildren<QWidget*>()) {
        // isVisibleTo asks about the page alone, so it also works while the frame is not on screen
        // yet.
        if ((child->focusPolicy() & Qt::TabFocus) != 0 && child->isEnabled() &&
            child->isVisibleTo(Page(index))) {
            child->setFocus();
            break;
        }
    }
}

void CWizardFrame::OnCommand(int id) {
    if (id == kNextButton) {
        Next();
    } else if (id == kBackButton) {
        Back();
    }
}

void CWizardFrame::OnOK() {
    // OK can arrive without the disabled Next button, so the flag is tested here.
    if (!m_busy) Next();
}

void CWizardFrame::OnCancel() {
    // A run in progress has its own Cancel; the frame's ways out wait for it.
    if (m_busy) return;
    EndDialog(IDCANCEL);
}

void CWizardFrame::Next() {
    if (IsFinished()) {
        EndDialog(IDOK);
        return;
    }
    // OK also leads here on a last page that starts itself; going on would ask ShowPage for an
    // index past the end.
    if (m_lastPageStartsItself && m_current >= PageCount() - 1) return;
    if (!LeavePage(m_current)) return;
    const int next = m_current + 1;
    ShowPage(next);
    // With four pages, Next on index 2 gives next = 3, the last page, and the work starts.
    if (next == PageCount() - 1 && !m_lastPageStartsItself) {
        const CFormDisabler busy([this](bool enable) { SetBusy(!enable); });
        RunWork();
    } else {
        EnterPage(next);
    }
}

void CWizardFrame::Back() {
    if (m_current == 0 || IsFinished() || (m_current == PageCount() - 1 && !m_lastPageStartsItself)) return;
    ShowPage(m_current - 1);
}

void CWizardFrame::Finish() {
    // Makes IsFinished true, so the next call of Next ends the dialog with IDOK and Back does
    // nothing.
    m_current = PageCount();
    ShowDlgItem(IDCANCEL, false);
    ShowDlgItem(kBackButton, false);
    SetDlgItemText(kNextButton, LoadString(Str::ButtonFinish));
    // Comes before setFocus, which has no effect on a disabled widget.
    EnableDlgItem(kNextButton, true);
    if (auto* button = Item<QPushButton>(kNextButton)) {
        button->setDefault(true);
        button->setFocus();
    }
}

void CWizardFrame::SetBusy(bool busy) {
    m_busy = busy;
    for (int id : {int{IDCANCEL}, kBackButton, kNextButton}) EnableDlgItem(id, !busy);
    // A page that starts itself keeps the way forward closed.
    if (m_lastPageStartsItself && m_current == PageCount() - 1) EnableDlgItem(kNextButton, false);
}

qintptr CWizardFrame::OnUserMessage(const CUserMessage& message) {
    if (message.message == UM_WIZARD_PAGE_BUSY) {
        SetBusy(message.wParam.toInt() != 0);
        return 1;
    }
    if (message.message == UM_WIZARD_CLOSE) {
        m_busy = false;
        EndDialog(IDOK);
        return 1;
    }
    return 0;
}

void CWizardFrame::OnHelpKey() {
    // Once finished, m_current is one past the last page, so the last page's topic is used.
    SendHelpTopic(Page(m_current < PageCount() ? m_current : PageCount() - 1)->HelpTopic());
}

}  // namespace zv
