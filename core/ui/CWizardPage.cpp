#include "CWizardPage.h"

#include "CUserMessageReceiver.h"
#include "HelpTopic.h"
#include "UserMessages.h"

namespace zv {

CWizardPage::CWizardPage(const QString& templateName, int helpTopic, QWidget* parent)
    : CDialogBase(templateName, parent), m_helpTopic(helpTopic) {
    // Laid into the frame, not a window of its own.
    setWindowFlags(Qt::Widget);
}

void CWizardPage::OnOK() {
    // Return on a page moves the wizard on, as its default button does.
    if (auto* frame = qobject_cast<CDialogBase*>(window()); frame && frame != this) frame->accept();
}

void CWizardPage::OnCancel() {
    if (auto* frame = qobject_cast<CDialogBase*>(window()); frame && frame != this) frame->reject();
}

void CWizardPage::ReportBusy(bool busy) {
    if (auto* frame = dynamic_cast<CUserMessageReceiver*>(window()))
        frame->OnUserMessage({UM_WIZARD_PAGE_BUSY, busy ? 1 : 0, 0});
}

void CWizardPage::ReportDone() {
    // Posted: the page's own handler returns before the wizard ends.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (auto* frame = dynamic_cast<CUserMessageReceiver*>(window()))
                frame->OnUserMessage({UM_WIZARD_CLOSE, 0, 0});
        },
        Qt::QueuedConnection);
}

void CWizardPage::OnHelpKey() {
    SendHelpTopic(m_helpTopic);
}

}  // namespace zv
