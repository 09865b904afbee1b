#pragma once
#include <QWidget>

class QToolButton;

namespace zv {

// The up-down control: two arrow buttons that report steps to whoever owns the neighbouring field.
class CSpinButton : public QWidget {
    Q_OBJECT
  public:
    explicit CSpinButton(QWidget* parent = nullptr);

  signals:
    // +1 for the upper arrow, -1 for the lower one.
    void Stepped(int delta);

  private:
    QToolButton* m_up;
    QToolButton* m_down;
};

}  // namespace zv
