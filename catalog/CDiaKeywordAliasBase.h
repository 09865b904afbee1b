#pragma once
#include <memory>

#include "CDialogBase.h"
#include "CKeywordAliasAssignment.h"

class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace zv {

class CAppData;

// The shape both keyword-alias assignment dialogs share: the owner list with its search field, the list
// of candidates assigned to the current owner, the candidate list with its own search field, and "+",
// "...", "-" for keywords and aliases. The links of the current owner are written on an owner change and
// on OK after a question; Cancel writes nothing and asks nothing.
class CDiaKeywordAliasBase : public CDialogBase {
  public:
    using EOwner = CKeywordAliasAssignment::EOwner;

    const CKeywordAliasAssignment& State() const { return *m_state; }

  protected:
    CDiaKeywordAliasBase(const char* templateName, int assignedId, EOwner owner, int helpTopic,
                         CAppData& appData, QWidget* parent);

    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QListWidget* Keywords() const;
    QListWidget* Aliases() const;
    QListWidget* Assigned() const;
    QListWidget* Owners() const;
    QListWidget* Candidates() const;
    bool OwnsKeywords() const { return m_state->OwnerKind() == EOwner::Keyword; }

    void FillAliases();
    // The owner list's selection became the current owner (after the save step).
    void OwnerChanged();
    void OwnerSearchChanged(const QString& text);
    void ShowAssigned();
    void Assign();
    void Unassign();
    void NewKeyword();
    void EditKeyword();
    void DeleteKeyword();
    void NewAlias();
    void EditAlias();
    void DeleteAlias();
    // Selects an entry in code: the owner list's selection signal is not taken as the user's.
    void Select(QListWidget* list, QListWidgetItem* item);
    void Inform(int textId);
    bool Ask(int textId, const QString& name);
    void Send(int message, const QVariant& wParam, const QVariant& lParam);

    CAppData& m_appData;
    QString m_databasePath;
    int m_assignedId;
    int m_helpTopic;
    std::unique_ptr<CKeywordAliasAssignment> m_state;
    bool m_selecting = false;
};

}  // namespace zv
