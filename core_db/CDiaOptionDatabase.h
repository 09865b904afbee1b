#pragma once
#include "COptionPage.h"

namespace zv {

class CAppData;

// The database file. OK accepts only a file that passes the database check (exists, opens, version
// "11"); only then does the application data take the path and save every setting. After a refused
// file or Cancel the database in use before stays in use.
class CDiaOptionDatabase : public COptionPage {
    Q_OBJECT
  public:
    explicit CDiaOptionDatabase(QWidget* parent = nullptr);
    void SetAppData(CAppData* appData) { m_appData = appData; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;

  private:
    // True when the page may close: the entered file passed and was taken.
    bool CheckDatabaseFile();

    CAppData* m_appData = nullptr;
};

}  // namespace zv
