#pragma once
#include <QString>
#include <optional>

#include "CFormView.h"
#include "CUserMessageReceiver.h"

class QComboBox;
class QListWidget;

namespace zv {

// The object window ("Objekt"): a combo box of the object types and the list of the chosen type's
// objects, with new, change and delete. The main frame opens it on UM_OPEN_OBJECT_WINDOW and hands it
// the message (wParam type, lParam object number).
class CFormObject : public CFormView, public CUserMessageReceiver {
    Q_OBJECT
  public:
    explicit CFormObject(const QString& databasePath, QWidget* parent = nullptr);

    // Selects the type and then the object; nothing when the combo box has no such type.
    void SelectObject(int type, int nr);
    bool SelectType(int type);
    void SelectListObject(int nr);
    void FillTypeCombo();
    // Lists the selected type's objects and selects the one with number select (the first entry when
    // none has it, or select is negative).
    void FillObjectList(int select);
    // -1 when nothing is selected.
    int GetSelectedType() const;
    int GetSelectedObjectNr() const;

    void OnNewObject();
    void OnEditObject();
    void OnDeleteObject();
    void OnCloseWindow();

    qintptr OnUserMessage(const CUserMessage& message) override;

  private:
    void Send(int message, int wParam) const;
    // The selected object number, or -1 after message 154.
    int SelectedOrWarn();

    QString m_databasePath;
    QComboBox* m_types = nullptr;
    QListWidget* m_list = nullptr;
    // "ShowCountryState" of the application data; none without application data.
    std::optional<int> m_showCountryState;
};

}  // namespace zv
