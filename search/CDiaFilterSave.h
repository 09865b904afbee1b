#pragma once
#include "CDialogBase.h"

namespace zv {

// "Auswahlkriterien laden/speichern": picks or names a saved search profile, and deletes profiles. In load
// mode OK takes only the name of an existing profile.
class CDiaFilterSave : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaFilterSave(const QString& databasePath, QWidget* parent = nullptr);

    void SetName(const QString& name) { m_chosenName = name; }
    void SetLoadMode() { m_loadMode = true; }
    QString GetName() const { return m_chosenName; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    void FillList();
    void OnDelete();
    void Refuse(int textId);

    QString m_databasePath;
    QString m_chosenName;
    bool m_loadMode = false;
};

}  // namespace zv
