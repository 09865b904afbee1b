/*
 * Records a cancel request as a flag for the running operation to poll; the window stays open.
 */
#include "CProgressWindow.h"

#include "HelpTopic.h"
#include "WindowCentering.h"

namespace zv {

CProgressWindow::CProgressWindow(const QString& templateName, int cancelButtonId, QWidget* parent)
    : CDialogBase(templateName, parent), m_cancelButtonId(cancelButtonId) {
    setWindowModality(Qt::ApplicationModal);
}

void CProgressWindow::ShowCentered() {
    Create();
    CenterWindow(this);
    show();
}

void CProgressWindow::OnCancel() {
    if (m_cancelButtonId != 0) m_cancelled = 1;
}

void CProgressWindow::OnCommand(int id) {
    // Without a cancel button m_cancelButtonId is 0, so a command with id 0 would match it but for
    // the first test.
    if (id != 0 && id == m_cancelButtonId) m_cancelled = 1;
}

void CProgressWindow::OnHelpKey() {
    SendHelpTopic(0);
}

}  // namespace zv
