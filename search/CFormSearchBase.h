#pragma once
#include <QString>

#include "CFormView.h"
#include "CUserMessageReceiver.h"

namespace zv {

class CAppData;

// The quick-search window ("Schnellsuche"): one search text. "Suche" builds the quick search's statement
// and hands it to the picture window through the main frame; "Schliessen" shows all pictures again and
// closes the window.
class CFormSearchBase : public CFormView, public CUserMessageReceiver {
    Q_OBJECT
  public:
    explicit CFormSearchBase(CAppData& appData, QWidget* parent = nullptr);

    void OnSearch();
    void OnCloseWindow();
    // The statement of the last search; empty after "Schliessen".
    const QString& GetSql() const { return m_sql; }

    qintptr OnUserMessage(const CUserMessage& message) override;

  private:
    CAppData& m_appData;
    QString m_sql;
};

}  // namespace zv
