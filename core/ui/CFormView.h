#pragma once
#include <QWidget>

#include "CDialogBuilder.h"
#include "CFormCommands.h"
#include "CUserMessageReceiver.h"

namespace zv {

// The form inside a child window, built from its dialog template: it finds its controls by id, answers
// the menu commands from its command table and shows its help page on F1.
class CFormView : public QWidget, public CCommandTarget {
    Q_OBJECT
  public:
    CFormView(const QString& objectName, const char* dialogTemplate, int helpTopic, QWidget* parent);

    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

    bool OnCommand(int id) override;
    bool HandlesCommand(int id, bool* enabled) const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

    CFormCommands m_commands;

  private:
    CControlMap m_controls;
};

}  // namespace zv
