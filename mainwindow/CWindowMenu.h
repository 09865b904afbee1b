#pragma once
#include <QList>
#include <QObject>

class QAction;
class QMdiArea;
class QMenu;

namespace zv {

// The open windows at the end of the "Fenster" menu, as an MDI window menu shows them: one numbered entry
// per window in the order they were opened, the active one checked; choosing one brings it to the front.
class CWindowMenu : public QObject {
    Q_OBJECT
  public:
    CWindowMenu(QMenu* menu, QMdiArea* area);

    // Rebuilds the window entries; the menu does this itself before it shows.
    void Refresh();

  private:
    QMenu* m_menu;
    QMdiArea* m_area;
    QList<QAction*> m_entries;
};

}  // namespace zv
