#pragma once
#include <QString>

#include "CDialogBase.h"

namespace zv {

// The end of a picture import that met problems: the count of pictures imported and the report lines.
class CDiaImageImportReport : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaImageImportReport(QWidget* parent = nullptr);

    void SetReport(int imported, const QString& text);

  protected:
    bool OnInitDialog() override;

  private:
    int m_imported = 0;
    QString m_text;
};

}  // namespace zv
