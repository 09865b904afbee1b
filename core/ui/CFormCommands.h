#pragma once
#include <QAbstractButton>
#include <functional>
#include <initializer_list>
#include <vector>

#include "CErrorBoundary.h"

class QKeyEvent;

namespace zv {

// The menu commands a child window's form handles itself, as a table: each command with what it runs and
// whether it is enabled now. The form's OnCommand and HandlesCommand answer from it; the help command and
// F1 both show the form's help page.
class CFormCommands {
  public:
    explicit CFormCommands(int helpTopic);

    // Commands that run action and are always enabled.
    void Add(std::initializer_list<int> ids, const std::function<void()>& action);
    // Commands the form only enables: the main frame runs them itself (OnCommand answers false).
    void AddEnabledOnly(std::initializer_list<int> ids, const std::function<bool(int id)>& enabled);
    // The navigation commands, posted on to the picture window.
    void AddPictureNavigation();

    // True when the command is in the table and was run.
    bool OnCommand(int id) const;
    // Whether the command is in the table; enabled (when given) receives its state.
    bool HandlesCommand(int id, bool* enabled) const;
    // True, after asking for the help page, when the key is F1.
    bool OnHelpKey(const QKeyEvent* event) const;

  private:
    struct Entry {
        int id;
        std::function<void()> action;  // empty: the main frame runs the command
        std::function<bool(int)> enabled;
    };
    const Entry* Find(int id) const;

    int m_helpTopic;
    std::vector<Entry> m_entries;
};

// Connects each button of form to its handler, run inside the error boundary: buttons is a table of pairs
// (control id, member function of Form).
template <class Form, class Buttons>
void ConnectButtons(Form* form, const Buttons& buttons) {
    for (const auto& button : buttons) {
        const auto handler = button.second;
        QObject::connect(
            qobject_cast<QAbstractButton*>(form->GetDlgItem(button.first)), &QAbstractButton::clicked, form,
            [form, handler] { CErrorBoundary::Run(form, [form, handler] { (form->*handler)(); }); });
    }
}

}  // namespace zv
