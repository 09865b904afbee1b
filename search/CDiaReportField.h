#pragma once
#include "CDialogBase.h"

namespace zv {

// "Datenfeld bearbeiten": the field type, width (5 to 300 mm, with a spin button) and column title of one
// field of a template line.
class CDiaReportField : public CDialogBase {
    Q_OBJECT
  public:
    explicit CDiaReportField(QWidget* parent = nullptr);

    void SetFieldType(int type) { m_type = type; }
    int GetFieldType() const { return m_type; }
    void SetWidth(int width) { m_width = width; }
    int GetWidth() const { return m_width; }
    void SetTitle(const QString& title) { m_title = title; }
    const QString& GetTitle() const { return m_title; }

  protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnHelpKey() override;

  private:
    void OnSpin(int delta);

    int m_type = 0;
    int m_width = 20;
    QString m_title;
};

}  // namespace zv
