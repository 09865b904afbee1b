#pragma once
#include <QDialog>
#include <QRect>

#include "CDialogBuilder.h"
#include "CDialogTemplate.h"

namespace zv {

// A dialog made from its template. Subclasses override OnInitDialog, OnOK, OnCancel and OnCommand and
// reach their controls by id. Push buttons with id 1 (IDOK) and 2 (IDCANCEL) call OnOK and OnCancel,
// every other push button calls OnCommand with its id; Esc calls OnCancel, F1 calls OnHelpKey.
class CDialogBase : public QDialog {
    Q_OBJECT
  public:
    explicit CDialogBase(const QString& templateName, QWidget* parent = nullptr);
    explicit CDialogBase(const CDialogTemplate& tmpl, QWidget* parent = nullptr);

    // Runs the dialog modally; returns the id it was ended with (IDOK, IDCANCEL or another).
    int DoModal();
    // Builds and initialises the dialog for modeless use (the caller shows it).
    bool Create();
    void EndDialog(int result);

    const CDialogTemplate& Template() const { return m_template; }
    QWidget* GetDlgItem(int id) const;
    template <class T>
    T* Item(int id) const {
        return qobject_cast<T*>(GetDlgItem(id));
    }

    QString GetDlgItemText(int id) const;
    void SetDlgItemText(int id, const QString& text);
    int GetDlgItemInt(int id, bool* ok = nullptr) const;
    void SetDlgItemInt(int id, int value);
    bool IsDlgButtonChecked(int id) const;
    void CheckDlgButton(int id, bool checked);
    void EnableDlgItem(int id, bool enable);
    void ShowDlgItem(int id, bool show);
    void GotoDlgCtrl(int id);
    // Moves a control to a rectangle given in dialog units.
    void MoveDlgItem(int id, const QRect& dialogUnits);
    QRect DialogUnitsToPixels(const QRect& dialogUnits) const;
    // The widget the controls lie on: the dialog, or for a dialog taller or wider than the screen the
    // content of its scroll area.
    QWidget* ContentHost() const { return m_content ? m_content : const_cast<CDialogBase*>(this); }

    // Esc, the close box and Return on the default button end up in OnCancel and OnOK.
    void reject() override;
    void accept() override;

  protected:
    virtual bool OnInitDialog() { return true; }
    virtual void OnOK() { EndDialog(1); }
    virtual void OnCancel() { EndDialog(2); }
    virtual void OnCommand(int id) { Q_UNUSED(id); }
    virtual void OnHelpKey() {}
    // Makes controls the standard builder does not (owner-drawn buttons, custom classes); null for standard.
    virtual QWidget* CreateCustomControl(const CControlTemplate& control, QWidget* parent);

    void keyPressEvent(QKeyEvent* event) override;

  private:
    void EnsureBuilt();
    // True for a top-level dialog whose template does not fit the screen's free area.
    bool ExceedsScreen() const;
    // Puts the built content into a scroll area that fills the dialog, as large as the screen allows.
    void ScrollContent();

    CDialogTemplate m_template;
    CControlMap m_controls;
    QSize m_baseUnits;
    QWidget* m_content = nullptr;  // owned by the scroll area; null when the dialog holds its controls
    bool m_built = false;
    bool m_initialised = false;
};

}  // namespace zv
