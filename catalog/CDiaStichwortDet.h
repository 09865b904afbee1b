#pragma once
#include <optional>

#include "CDialogBase.h"

class QListWidget;

namespace zv {

// Creates or edits one keyword: its name, its web meta-tag flag and the aliases assigned to it; also
// creates, renames and deletes aliases. The keyword and its alias links are written on OK.
class CDiaStichwortDet : public CDialogBase {
  public:
    explicit CDiaStichwortDet(const QString& databasePath, QWidget* parent = nullptr);

    // The keyword to edit; 0 (the default) creates a new one.
    void SetStichwortNr(qint32 nr) { m_nr = nr; }
    // After OK the saved keyword's number; after Cancel the number given before.
    qint32 GetStichwortNr() const { return m_nr; }
    const QString& GetName() const { return m_name; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QListWidget* Assigned() const;
    QListWidget* All() const;
    void Assign();
    void Unassign();
    void NewAlias();
    void EditAlias();
    void DeleteAlias();
    void Save();
    void Inform(int textId, unsigned icon);

    QString m_databasePath;
    qint32 m_nr = 0;
    QString m_name;
    std::optional<QString> m_loadedName;
};

}  // namespace zv
