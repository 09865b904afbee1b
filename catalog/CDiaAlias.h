#pragma once
#include <optional>

#include "CDialogBase.h"

namespace zv {

// Creates an alias or gives one a new name; writes it on OK. An alias may not bear a keyword's name.
class CDiaAlias : public CDialogBase {
  public:
    explicit CDiaAlias(const QString& databasePath, QWidget* parent = nullptr);

    // The alias to edit; -1 (the default) makes a new one.
    void SetNr(qint32 nr) { m_nr = nr; }
    // After OK: the alias number (the new one for a new alias) and the saved, trimmed name.
    qint32 GetNr() const { return m_nr; }
    const QString& GetName() const { return m_name; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    void Refuse(int textId);

    QString m_databasePath;
    qint32 m_nr = -1;
    QString m_name;
    std::optional<QString> m_loadedName;
};

}  // namespace zv
