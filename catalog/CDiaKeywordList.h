#pragma once
#include "CDialogBase.h"

class QListWidget;

namespace zv {

// Chooses one keyword from the list of all keywords, or creates one with "+".
class CDiaKeywordList : public CDialogBase {
  public:
    explicit CDiaKeywordList(const QString& databasePath, QWidget* parent = nullptr);

    // After OK: the chosen keyword.
    qint32 GetKeywordNr() const { return m_nr; }
    const QString& GetKeywordName() const { return m_name; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QListWidget* List() const;
    void NewKeyword();

    QString m_databasePath;
    qint32 m_nr = -1;
    QString m_name;
};

}  // namespace zv
