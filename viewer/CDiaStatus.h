#pragma once
#include "CDialogBase.h"
#include "ILoadProgress.h"

namespace zv::viewer {

// The viewer's progress window "Bildliste laden...": one bar, shown while data loads, a search runs or
// the list fills.
class CDiaStatus : public CDialogBase, public ILoadProgress {
    Q_OBJECT
  public:
    explicit CDiaStatus(QWidget* parent = nullptr);

    void SetCaption(const QString& caption) override;
    void SetRange(int n) override;
    void SetPos(int pos) override;
    void Step() override;

    int Position() const;
    int Maximum() const { return m_maximum; }

  protected:
    bool OnInitDialog() override;

  private:
    int m_maximum = 100;
    int m_steps = 0;
};

}  // namespace zv::viewer
