#pragma once
#include "CDialogBase.h"

namespace zv {
class CSettingsStore;
}

namespace zv::viewer {

class COptions;
class CZvData;

// "Schnellsuche": the search text, "UND" or "ODER" and whether to search within the last result, shown
// from the options and kept in them (saved) on OK. "Stichworte" appends a keyword picked from the export;
// "Zurücksetzen" empties the text.
class CDiaSearchBase : public CDialogBase {
    Q_OBJECT
  public:
    static constexpr int kHelpTopic = 5;

    CDiaSearchBase(const CZvData& data, COptions& options, CSettingsStore& store, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    // The controls' values into the members, and back.
    void TakeValues();
    void ShowValues();

    const CZvData& m_data;
    COptions& m_options;
    CSettingsStore& m_store;
    QString m_text;
    int m_relation = 0;
    bool m_useResult = false;
};

}  // namespace zv::viewer
