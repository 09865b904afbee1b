#pragma once
#include <optional>

#include "CDialogBase.h"

namespace zv {

// "Objekt bearbeiten": creates an object of a type (number 0) or changes one. A state (type 19) is given
// its country in the combo box. After OK GetObjectNr and GetName give what was stored.
class CDiaObjectDet : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaObjectDet(const QString& databasePath, QWidget* parent = nullptr);

    void SetObjectNr(qint16 nr) { m_nr = nr; }
    // A negative type is taken as 0.
    void SetObjectType(int type) { m_type = type < 0 ? 0 : type; }
    qint16 GetObjectNr() const { return m_nr; }
    QString GetName() const { return m_name; }
    // The display name of the dialog's type.
    QString GetTypeLabel() const;

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    void SetupRegionControls(int parent);

    QString m_databasePath;
    qint16 m_nr = 0;
    int m_type = 0;
    QString m_name;
    // "ShowCountryState" of the application data; none without application data.
    std::optional<int> m_showCountryState;
};

}  // namespace zv
