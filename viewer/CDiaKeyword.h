#pragma once
#include "CDialogBase.h"

namespace zv::viewer {

class CZvData;

// "Auswahl Stichwort & Alias": the export's keyword names in a sorted list; typing selects the first name
// that begins with the typed text. OK or a double click gives the selected name (empty without one).
class CDiaKeyword : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaKeyword(const CZvData& data, QWidget* parent = nullptr);

    const QString& GetResult() const { return m_result; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;

  private:
    void SelectByPrefix(const QString& text);

    const CZvData& m_data;
    QString m_result;
};

}  // namespace zv::viewer
