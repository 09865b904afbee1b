#pragma once
#include "CDialogBase.h"

namespace zv {

// Asks the picture window for the number of a picture to go to; OK only for a number some picture has.
class CDiaSucheBildNr : public CDialogBase {
  public:
    explicit CDiaSucheBildNr(const QString& databasePath, QWidget* parent = nullptr);

    // After IDOK: the entered number, which names an existing picture.
    const QString& GetNumber() const { return m_number; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    // Shows the message with the program's caption and puts the focus back into the number field.
    void Refuse(int textId);

    QString m_databasePath;
    QString m_number;
};

}  // namespace zv
