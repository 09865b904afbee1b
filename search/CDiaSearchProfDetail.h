#pragma once
#include <optional>

#include "CDialogBase.h"

class QListWidget;

namespace zv {

class CSettingsStore;

// "Suchkriterium bearbeiten": the field type, operation, value and relation of one criterion. The value is
// chosen from a list for the list kinds and typed (and checked) for the others. The type and relation of
// every OK are remembered in "Misc"/"PSearchType" and "PSearchReal".
class CDiaSearchProfDetail : public CDialogBase {
    Q_OBJECT
  public:
    CDiaSearchProfDetail(const QString& databasePath, CSettingsStore& settings,
                         std::optional<int> showCountryState, QWidget* parent = nullptr);

    void SetType(int type) { m_type = type; }
    void SetOperation(int operation) { m_operation = operation; }
    void SetNumber(int number) { m_number = number; }
    void SetText(const QString& text) { m_text = text; }
    void SetRelation(int relation) { m_relation = relation; }
    int GetType() const { return m_type; }
    int GetOperation() const { return m_operation; }
    // -1 when the value list had no selection.
    int GetNumber() const { return m_number; }
    QString GetText() const { return m_text; }
    int GetRelation() const { return m_relation; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    void FillTypeList();
    void FillOperationList();
    void FillRelationList();
    void FillValueList();
    void ShowControlsForType();
    void OnTypeChanged(int row);
    void OnTypeFilter(const QString& text);
    void OnValueFilter(const QString& text);
    void OnCalendar();
    // The message of a typed value that does not fit its kind; 0 when it fits (text may lose its blanks).
    int CheckValue(QString& text) const;
    QListWidget* List(int id) const;

    QString m_databasePath;
    CSettingsStore& m_settings;
    std::optional<int> m_showCountryState;
    int m_type = -1;
    int m_operation = 0;
    int m_number = 0;
    QString m_text;
    int m_relation = 1;
    bool m_filling = false;
};

}  // namespace zv
