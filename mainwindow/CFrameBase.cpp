#include "CFrameBase.h"

#include <QKeyEvent>
#include <QMdiArea>

#include "COptionWindowPos.h"
#include "CSettingsStore.h"
#include "HelpTopic.h"
#include "ToolBarIcons.h"

namespace zv {

CFrameBase::CFrameBase(WindowKind kind, QWidget* view) : m_kind(kind) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowTitle(KindTitle(kind));
    setWindowIcon(ProgramIcon());
}

void CFrameBase::RestorePlacement(const CSettingsStore& store) {
    COptionWindowPos stored;
    stored.Load(store, KindInfo(m_kind).sectionStringId);
    // "X2" 0 or missing: no placement stored.
    if (stored.GetX2() == 0)
        resize(GetDefaultWidth(), GetDefaultHeight());
    else
        setGeometry(stored.GetX1(), stored.GetY1(), stored.GetX2() - stored.GetX1(),
                    stored.GetY2() - stored.GetY1());
    // A hidden frame gets its move and resize events only when shown, maximised by then.
    m_normalRect = geometry();
    if (stored.GetMaximized() == 1) setWindowState(windowState() | Qt::WindowMaximized);
}

void CFrameBase::SavePlacement(CSettingsStore& store) const {
    const QRect r = m_normalRect;
    COptionWindowPos placement;
    placement.SetX1(r.left());
    placement.SetY1(r.top());
    placement.SetX2(r.left() + r.width());
    placement.SetY2(r.top() + r.height());
    placement.SetMaximized(isMaximized() && !m_fullScreen ? 1 : 0);
    placement.Save(store, KindInfo(m_kind).sectionStringId);
}

void CFrameBase::SetFullScreen(bool on) {
    m_fullScreen = on;
    if (on)
        showMaximized();
    else
        showNormal();
}

void CFrameBase::NoteNormalRect() {
    // The state changes before the frame takes its maximised or minimised geometry.
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowMinimized))) m_normalRect = geometry();
}

void CFrameBase::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1 && event->modifiers() == Qt::NoModifier) {
        SendHelpTopic(KindHelpTopic(m_kind));
        event->accept();
        return;
    }
    QMdiSubWindow::keyPressEvent(event);
}

void CFrameBase::moveEvent(QMoveEvent* event) {
    QMdiSubWindow::moveEvent(event);
    NoteNormalRect();
}

void CFrameBase::resizeEvent(QResizeEvent* event) {
    QMdiSubWindow::resizeEvent(event);
    NoteNormalRect();
}

bool CFrameBase::IsPlacementChanged() const {
    if (isMaximized() || isMinimized()) return false;
    return GetRelativeRect() != m_recorded;
}

bool CFrameBase::IsOnScreen(const QRect& frame, const QRect& area) {
    const int fRight = frame.left() + frame.width();
    const int fBottom = frame.top() + frame.height();
    const int aRight = area.left() + area.width();
    const int aBottom = area.top() + area.height();
    auto between = [](int v, int low, int high) { return v >= low && v <= high; };
    const bool horizontal =
        between(fRight, area.left(), aRight) || between(frame.left(), area.left(), aRight);
    const bool vertical = between(frame.top(), area.top(), aBottom) || between(fBottom, area.top(), aBottom);
    return horizontal && vertical;
}

bool CFrameBase::IsOnScreen() const {
    const QMdiArea* area = mdiArea();
    if (!area) return true;
    return IsOnScreen(GetRelativeRect(), QRect(QPoint(0, 0), area->viewport()->size()));
}

void CFrameBase::ShowExisting() {
    if (isMinimized()) showNormal();
    if (mdiArea()) mdiArea()->setActiveSubWindow(this);
    raise();
    if (!IsOnScreen()) {
        setGeometry(10, 10, GetDefaultWidth(), GetDefaultHeight());
        update();
    }
}

CFrameBase* CreateFrame(WindowKind kind, QWidget* view) {
    switch (kind) {
        case WindowKind::Picture:
            return new CFrameBild(view);
        case WindowKind::Object:
            return new CFrameObject(view);
        case WindowKind::Keyword:
            return new CFrameStichwort(view);
        case WindowKind::ProSearch:
            return new CFrameSuche2(view);
        case WindowKind::Image:
            return new CFrameImage(view);
        case WindowKind::LightTable:
            return new CFrameThumbs(view);
        case WindowKind::QuickSearch:
            return new CFrameSearchBase(view);
        case WindowKind::Folder:
            return new CFrameFolder(view);
    }
    return nullptr;
}

}  // namespace zv
