#pragma once
#include <vector>

#include "CDialogBase.h"

namespace zv {

class IColumnModel;
class CSettingsStore;

// The column slots of a list in the order the chooser shows them: the field each shows and whether it is
// visible. Moves never add or remove an entry.
class CColumnChoice {
  public:
    struct Entry {
        int field = 0;
        bool visible = false;
        bool operator==(const Entry&) const = default;
    };

    explicit CColumnChoice(const IColumnModel& model);

    const std::vector<Entry>& Entries() const { return m_entries; }
    // False (and nothing changes) for an index out of range or when it would hide the last shown column.
    bool SetVisible(int index, bool visible);
    // Moves the entry one place up (down); returns its new index. The first (last) entry stays.
    int MoveUp(int index);
    int MoveDown(int index);
    // Slot i of the model gets the field and visibility of entry i; the widths stay with the slots.
    void WriteTo(IColumnModel& model) const;

  private:
    std::vector<Entry> m_entries;
};

// "Spalten für Bildliste": the user orders a list's columns and ticks those to show. OK writes them into
// the column model and saves the model to the profile; "Abbrechen" leaves the model alone.
class CDiaPictlistRowSelect : public CDialogBase {
    Q_OBJECT
  public:
    CDiaPictlistRowSelect(IColumnModel& model, CSettingsStore& store, QWidget* parent = nullptr);

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    void FillList(int selected);
    void TakeChecks();
    void Move(bool up);

    IColumnModel& m_model;
    CSettingsStore& m_store;
    CColumnChoice m_choice;
};

}  // namespace zv
