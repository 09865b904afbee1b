#pragma once
#include "CDialogBase.h"

class QListWidget;

namespace zv {

class COpUserSave;

// "Benutzer bearbeiten": the data and keywords of a web user (number -1 for a new one). The password
// edit masks what it shows. After OK the user is stored with exactly the keywords of its list.
class CDiaUserDet : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaUserDet(const QString& databasePath, QWidget* parent = nullptr);

    void SetUserNr(qint32 nr) { m_nr = nr; }
    qint32 GetUserNr() const { return m_nr; }
    // After OK the stored, trimmed account.
    QString GetAccount() const { return m_account; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QListWidget* UserKeywords() const;
    QListWidget* AllKeywords() const;
    void FillContentCombo();
    void LoadUser();
    // The controls' values into the operation (loaded first for an existing user).
    void PutValues(COpUserSave& op) const;
    // Shows the refusals of the check in turn; true when there is none.
    bool Validate(const COpUserSave& op);
    void AddKeyword();
    void RemoveKeyword();
    void RemoveAllKeywords();

    QString m_databasePath;
    qint32 m_nr = -1;
    QString m_account;
};

}  // namespace zv
