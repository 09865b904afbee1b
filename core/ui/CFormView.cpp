/*
 * Builds the form's controls from its dialog template and passes commands and the help key on to
 * the command table.
 */
#include "CFormView.h"

#include <QKeyEvent>

namespace zv {

CFormView::CFormView(const QString& objectName, const char* dialogTemplate, int helpTopic, QWidget* parent)
    : QWidget(parent), m_commands(helpTopic) {
    setObjectName(objectName);
    m_controls = CDialogBuilder::Build(CDialogTemplate::Load(QString::fromLatin1(dialogTemplate)), this, {});
    // Must follow Build, so that the size taken as the minimum is the one the form has with its
    // controls.
    setMinimumSize(size());
}

bool CFormView::OnCommand(int id) {
    return m_commands.OnCommand(id);
}

bool CFormView::HandlesCommand(int id, bool* enabled) const {
    return m_commands.HandlesCommand(id, enabled);
}

void CFormView::keyPressEvent(QKeyEvent* event) {
    if (!m_commands.OnHelpKey(event)) QWidget::keyPressEvent(event);
}

}  // namespace zv
