#pragma once
#include "CDialogBase.h"

namespace zv {

class CSettingsStore;
struct CInputCheck;
struct CFolderCheck;

// What every option page shares: built from its template, F1 asks the main frame for the page's help
// topic, refusals are boxes with a string-table text after which the focus goes to the control concerned
// and the page stays open.
class COptionPage : public CDialogBase {
    Q_OBJECT
  public:
    COptionPage(const QString& templateName, int helpTopic, QWidget* parent);

    int HelpTopic() const { return m_helpTopic; }

  protected:
    void OnHelpKey() override;

    // A box with the text of textId, the caption "Information" and the given icon; returns the answer.
    int Inform(int textId, unsigned icon);
    // Shows the check's message (caption "Information") and puts the focus on its control.
    void Refuse(const CInputCheck& check, unsigned icon);
    // Acts on a folder check of the text in edit editId: a refusal is a warning with refuseCaption; a
    // missing folder is created when the user answers Yes (a folder that cannot be created is refused).
    // False puts the focus on the edit.
    bool AcceptFolder(const CFolderCheck& check, const QString& folder, const QString& refuseCaption,
                      int editId);
    // Opens the folder picker at the text of edit editId; a chosen folder replaces that text.
    void ChooseFolder(int editId);
    // The profile the settings objects are saved to: the application data's.
    static CSettingsStore& Store();
    // Ends the page with IDOK once what it saved reached the profile; a profile that cannot be written
    // throws CFileException (the boundary shows it) and the page stays open.
    void EndSaved();

  private:
    int m_helpTopic;
};

}  // namespace zv
