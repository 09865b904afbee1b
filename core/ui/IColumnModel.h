#pragma once
#include <QString>

namespace zv {

class CSettingsStore;

// The columns of a list as the column chooser edits them: per slot the field it shows and whether it is
// shown. The archive manager's picture list and the viewer's list show different fields.
class IColumnModel {
  public:
    virtual ~IColumnModel() = default;

    virtual int ColumnCount() const = 0;
    virtual int GetColumnField(int column) const = 0;
    virtual int IsColumnVisible(int column) const = 0;
    virtual void SetColumnField(int column, int field) = 0;
    virtual void SetColumnVisible(int column, int visible) = 0;
    // The heading of a field as the list shows it.
    virtual QString FieldTitle(int field) const = 0;
    // Keeps the model in the profile.
    virtual void Save(CSettingsStore& store) const = 0;

  protected:
    IColumnModel() = default;
    IColumnModel(const IColumnModel&) = default;
    IColumnModel& operator=(const IColumnModel&) = default;
};

}  // namespace zv
