/*
 * Lists the MDI area's windows as numbered, checkable entries at the end of a menu and activates
 * the one chosen. The entries are thrown away and rebuilt each time the menu is about to show, so
 * changed titles, order and activation need no tracking in between.
 */
#include "CWindowMenu.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace zv {

CWindowMenu::CWindowMenu(QMenu* menu, QMdiArea* area) : QObject(menu), m_menu(menu), m_area(area) {
    connect(m_menu, &QMenu::aboutToShow, this, &CWindowMenu::Refresh);
}

void CWindowMenu::Refresh() {
    // The menu owns the actions it made; removing alone would leave them as its children until it
    // dies.
    for (QAction* action : m_entries) {
        m_menu->removeAction(action);
        delete action;
    }
    m_entries.clear();
    const QList<QMdiSubWindow*> windows = m_area->subWindowList(QMdiArea::CreationOrder);
    if (windows.isEmpty()) return;
    m_entries << m_menu->addSeparator();
    int number = 0;
    for (QMdiSubWindow* window : windows) {
        ++number;
        // The first nine get their number as mnemonic; a "&" in a title is shown as it is.
        QString title = window->windowTitle();
        title.replace(QLatin1Char('&'), QStringLiteral("&&"));
        // The title is put in last, so a "%1" inside it is not taken for a place marker.
        const QString text = number < 10 ? QStringLiteral("&%1 %2").arg(number).arg(title)
                                         : QStringLiteral("%1 %2").arg(number).arg(title);
        QAction* action = m_menu->addAction(text);
        action->setCheckable(true);
        action->setChecked(window == m_area->activeSubWindow());
        connect(action, &QAction::triggered, this, [this, target = QPointer<QMdiSubWindow>(window)] {
            if (!target) return;
            if (target->isMinimized()) target->showNormal();
            m_area->setActiveSubWindow(target);
        });
        m_entries << action;
    }
}

}  // namespace zv
