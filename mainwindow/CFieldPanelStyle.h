#pragma once
#include <QObject>

class QStyle;
class QWidget;

namespace zv {

// Gives the line edits of a window that shows one record after another a style of their own that copies
// their panels from images (a look style): the window draws a dozen of them for each record. The style is of
// the kind the window has and is made anew when the window's style changes.
class CFieldPanelStyle : public QObject {
  public:
    explicit CFieldPanelStyle(QWidget* window);

    // Every line edit under root, except those of spin and combo boxes.
    void Apply(QWidget* root) const;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Renew();

    QWidget* m_window;
    QStyle* m_style = nullptr;  // a child of this
};

}  // namespace zv
