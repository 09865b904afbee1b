#pragma once
#include <QWidget>
#include <optional>
#include <vector>

#include "CDialogBuilder.h"
#include "CFormCommands.h"
#include "CSearchCriteria.h"
#include "CUserMessageReceiver.h"

class QTreeWidget;

namespace zv {

class CSettingsStore;

// The professional-search window ("Profisuche"): a list of criteria, one per line in four columns (type,
// operation, value, relation), edited with the criterion dialog, saved and loaded as profiles; "Suche"
// hands the statement of the list to the picture window. Each line keeps its criterion's values beside its
// text, and search and save use the values.
class CFormSuche2 : public QWidget, public CCommandTarget {
    Q_OBJECT
  public:
    CFormSuche2(const QString& databasePath, CSettingsStore& settings, std::optional<int> showCountryState,
                QWidget* parent = nullptr);

    std::vector<CSearchCriterion> Criteria() const;
    // The statement of the last search; empty before the first and after a search of an empty list.
    const QString& SearchSql() const { return m_sql; }
    const QString& ProfileName() const { return m_profileName; }
    QWidget* GetDlgItem(int id) const { return m_controls.Find(id); }

    void OnAdd();
    void OnEdit();
    void OnDelete();
    void OnNew();
    void OnLoad();
    void OnSave();
    void OnSearch();
    void OnCloseWindow();
    void OnKeywordPath();

    bool OnCommand(int id) override;
    bool HandlesCommand(int id, bool* enabled) const override;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void AppendCriterion(const CSearchCriterion& criterion);
    void SetLine(int row, const CSearchCriterion& criterion);
    int SelectedRow() const;
    // The selected row, or -1 after message 353.
    int SelectedOrWarn();
    void Send(int message, const QVariant& wParam) const;
    void Post(int message, const QVariant& wParam) const;

    QString m_databasePath;
    CSettingsStore& m_settings;
    std::optional<int> m_showCountryState;
    CSearchCriteria m_criteria;
    CFormCommands m_commands;
    CControlMap m_controls;
    QTreeWidget* m_list = nullptr;
    QString m_sql;
    QString m_profileName;
};

}  // namespace zv
