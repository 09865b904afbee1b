#pragma once
#include <QList>

#include "CBildChangeValues.h"
#include "CDialogBase.h"

namespace zv {

class CSqliteDatabase;

// Help page of the bulk change and its pages.
inline constexpr int kBulkChangeHelpTopic = 56;

// A tab page of the bulk-change dialog: rows of a check box and the value controls it enables. The dialog
// asks each page to validate itself and then to put the values of its checked rows.
class CBulkChangePage : public CDialogBase {
    Q_OBJECT
  public:
    CBulkChangePage(const QString& templateName, CSqliteDatabase& db, QWidget* parent);

    // Reads the controls and checks the checked rows; on a refusal it has shown the message and focused the
    // field, and returns false.
    virtual bool Validate() = 0;
    // Puts the values of the checked rows; called after a successful validation.
    virtual void PutValues(CBildChangeValues& values) const = 0;

  protected:
    // A check box with the controls it enables; the first control gets the focus when it is checked.
    void AddRow(int checkId, const QList<int>& controlIds);
    // Connects the rows' check boxes and sets every control's enabled state from its check box.
    void ConnectRows();
    void LimitText(int editId, int maxLength);
    // Limits an edit to the characters the field's column holds.
    void LimitText(int editId, EPictureField field) {
        LimitText(editId, PictureFields::Get(field).textLimit);
    }

    // Fills a combo box with the objects of the field's type after an empty entry.
    void FillObjectCombo(int comboId, EPictureField field);
    // The "+" beside a combo box: the object dialog for a new object of the field's type; after OK the
    // object is added to the combo box and selected, and the picture pages reload their lists.
    void NewObject(int comboId, EPictureField field);

    bool IsChecked(int id) const { return IsDlgButtonChecked(id); }
    // Item data of the selected entry of a combo box; -1 when none is selected.
    int ComboData(int comboId) const;
    // Shows an information box with the text of messageId, focuses controlId, returns false.
    bool Refuse(int messageId, int controlId);

    // Enter, Esc and F1 belong to the dialog that holds the page.
    void OnOK() override;
    void OnCancel() override;
    void OnHelpKey() override;

    CSqliteDatabase& m_db;

  private:
    struct CRow {
        int checkId;
        QList<int> controlIds;
    };
    void EnableRow(const CRow& row, bool focus);

    QList<CRow> m_rows;
};

}  // namespace zv
