#pragma once
#include "CDialogBase.h"

class QTreeWidget;

namespace zv {

// "Berichtvorlagen": every report template with its type; new, edit (the template editor), rename, copy and
// delete (with the template's lines and fields).
class CDiaReport : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaReport(const QString& databasePath, QWidget* parent = nullptr);

    void OnNew();
    void OnEdit();
    void OnRename();
    void OnCopy();
    void OnDelete();

  protected:
    bool OnInitDialog() override;
    void OnCommand(int id) override;
    void OnHelpKey() override;

  private:
    QTreeWidget* List() const;
    // The selected row, or -1 after the message asking for one.
    int SelectedOrWarn();
    void AppendRow(const QString& name, int type, int number);

    QString m_databasePath;
};

}  // namespace zv
