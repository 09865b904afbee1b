#pragma once
#include <QString>
#include <initializer_list>

#include "CDialogBase.h"
#include "PictureFieldChecks.h"
#include "PictureFields.h"

class QComboBox;

namespace zv {

class CDataField;
class CRecBild;
class CSqliteDatabase;

// A detail page of the picture window: a child dialog that shows some columns of the current picture.
// The form positions the picture's record and hands it over; a page never opens the row itself. Changes
// made by the user set the page's modified flag and are reported with PictureModified; changes the page
// makes while it fills its own controls are not.
class CPictDetPage : public CDialogBase {
    Q_OBJECT
  public:
    CPictDetPage(const QString& templateName, const QString& databasePath, int helpTopic, QWidget* parent);

    // Shows the record's columns; clears the modified flag.
    virtual void LoadFromRecord(const CRecBild& record) = 0;
    // Writes the page's columns into a record in edit or add mode (no update); clears the modified flag.
    virtual void SaveToRecord(CRecBild& record) = 0;
    // Takes the controls' values and checks them; on a bad value shows the message, focuses the control
    // and answers false.
    virtual bool Validate() = 0;
    // Empties the fields whose clear-after-New flag is set.
    virtual void ClearAfterNew(const CDataField& flags) = 0;
    virtual void EnableControls(bool enable) = 0;
    // Refills the object lists and selects again what was selected.
    virtual void ReloadLists() = 0;

    bool IsModified() const { return m_modified; }
    // Forgets the user's changes (they were dropped).
    void ResetModified() { m_modified = false; }
    // The control the last refused Validate focused; the form focuses it again after showing the page.
    int LastRefusedControl() const { return m_lastRefused; }
    // Sets the modified flag and tells the form.
    void SetModified();

  signals:
    // The user changed a value of the page (the form's "picture modified" notice).
    void PictureModified();

  protected:
    bool OnInitDialog() override;
    // Fills the page's lists when the page is created.
    virtual void FillLists() = 0;
    void OnHelpKey() override;
    void OnOK() override {}
    void OnCancel() override {}

    CSqliteDatabase& Database() const;
    void ClearModified() { m_modified = false; }

    // While a page fills its own controls, their change notices are not user changes.
    class CFilling {
      public:
        explicit CFilling(CPictDetPage& page) : m_page(page), m_was(page.m_filling) { page.m_filling = true; }
        ~CFilling() { m_page.m_filling = m_was; }
        CFilling(const CFilling&) = delete;
        CFilling& operator=(const CFilling&) = delete;

      private:
        CPictDetPage& m_page;
        bool m_was;
    };
    bool IsFilling() const { return m_filling; }

    // Text changes of edits, clicks of check boxes and selection changes of combo boxes call SetModified.
    void NotifyOnChange(std::initializer_list<int> controlIds);
    void LimitText(int editId, int maxLength);
    // Limits an edit to the characters the field's column holds.
    void LimitText(int editId, EPictureField field) {
        LimitText(editId, PictureFields::Get(field).textLimit);
    }
    void EnableItems(std::initializer_list<int> controlIds, bool enable);

    // A multi-line edit's text with CR LF line ends, as the archive stores them.
    QString MultiLineText(int editId) const;
    // Selects the entry carrying value, or the first entry when none does.
    void SelectComboByData(int comboId, int value);
    // The item data of the selected entry; -1 when none is selected.
    int ComboData(int comboId) const;
    // Fills a combo with the objects of a type after the empty entry (0), sorted by name when sorted.
    void FillObjectCombo(int comboId, int objectType, bool sorted = true);
    // Refills an object combo and selects the value it had.
    void RefillObjectCombo(int comboId, int objectType, bool sorted = true);

    // Shows the refusal's text (caption "Information") and focuses its control; answers false.
    bool Refuse(const CFieldRefusal& refusal, unsigned icon);
    // Sends a user message to the main frame (when one exists) and gives its answer.
    static qintptr SendToMainFrame(int message, const QVariant& wParam = 0, const QVariant& lParam = 0);
    // The objects window on a type, with the selection of the combo beside the button.
    void OpenObjectWindow(int objectType, int comboId);

  private:
    QString m_databasePath;
    int m_helpTopic;
    bool m_modified = false;
    bool m_filling = false;
    int m_lastRefused = 0;
};

}  // namespace zv
