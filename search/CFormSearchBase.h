#pragma once
#include <QString>
#include <QWidget>

#include "CDialogBuilder.h"
#include "CFormCommands.h"
#include "CUserMessageReceiver.h"

namespace zv {

class CAppData;

// The quick-search window ("Schnellsuche"): one search text. "Suche" builds the quick search's statement
// and hands it to the picture window through the main frame; "Schliessen" shows all pictures again and
// closes the window.
class CFormSearchBase : public QWidget, public CUserMessageReceiver, public CCommandTarget {
    Q_OBJECT
  public:
    explicit CFormSearchBase(CAppData& appData, QWidget* parent = nullptr);
    ~CFormSearchBase() override;

    void OnSearch();
    void OnCloseWindow();
    // The statement of the last search; empty after "Schliessen".
    const QString& GetSql() const { return m_sql; }

    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

    qintptr OnUserMessage(const CUserMessage& message) override;
    bool OnCommand(int id) override;
    bool HandlesCommand(int id, bool* enabled) const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    CAppData& m_appData;
    CControlMap m_controls;
    CFormCommands m_commands;
    QString m_sql;
};

}  // namespace zv
