#pragma once
#include <QString>

#include "CFormView.h"
#include "CUserMessageReceiver.h"

class QLineEdit;
class QListWidget;

namespace zv {

// The keyword window ("Stichwort"): every keyword in a list sorted without regard to letter case, a search
// field that selects and never filters, and new, edit, hierarchy, delete and close. It tells the main
// frame of each change it makes; changes made elsewhere reach it through its update functions.
class CFormStichwort : public CFormView, public CUserMessageReceiver {
    Q_OBJECT
  public:
    explicit CFormStichwort(const QString& databasePath, QWidget* parent = nullptr);

    // The update functions of the main frame's messages. Names are found by the exact name, letter case
    // ignored; a name that is not listed changes nothing.
    void SelectKeyword(int nr);
    void NewKeyword();
    void AddKeyword(const QString& name, int nr);
    void RenameKeyword(const QString& oldName, const QString& newName);
    void RemoveKeyword(const QString& name);

    void EditKeyword();
    void DeleteKeyword();
    void OpenHierarchy();
    void PrintList();
    void OnCloseWindow();

    qintptr OnUserMessage(const CUserMessage& message) override;

  private:
    void FillList();
    void SearchChanged(const QString& text);
    // The selected entry's name; empty when none is selected.
    QString SelectedName() const;
    void Inform(int textId);
    void Send(int message, const QVariant& wParam, const QVariant& lParam) const;

    QString m_databasePath;
    QLineEdit* m_search = nullptr;
    QListWidget* m_list = nullptr;
};

// Whether an edit command (copy, cut, paste, undo) can act on the focused widget: only a line edit
// takes them, copy and cut with a selection, paste when it is writable and the clipboard holds text, undo
// when it can undo.
bool EditCommandEnabled(int commandId, const QWidget* focus);

}  // namespace zv
