/*
 * An MDI child window that wraps a view in a scroll area and keeps its place between sessions. Two
 * rectangles carry the state: move and resize events keep the last normal one up to date, and the
 * recorded one is what the current geometry is compared with to find a change. Restoring sets the
 * normal rectangle but does not record it, so RecordPlacement has to follow once the frame has its
 * final place; saving writes the normal rectangle and records it itself. Separately, the minimum
 * size follows the MDI area through an event filter on its viewport.
 */
#include "CFrameBase.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMdiArea>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>

#include "COptionWindowPos.h"
#include "CSettingsStore.h"
#include "HelpTopic.h"
#include "ToolBarIcons.h"

namespace zv {

CFrameBase::CFrameBase(const CWindowEntry& entry, QWidget* view)
    : m_kind(entry.kind),
      m_section(entry.section),
      m_defaultSize(entry.defaultSize),
      m_helpTopic(entry.helpTopic),
      m_view(view) {
    setAttribute(Qt::WA_DeleteOnClose);
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    // The view grows with the frame, and scroll bars appear only when the frame is smaller than
    // the view's minimum.
    scroll->setWidgetResizable(true);
    // The scroll area is no Tab stop of its own: Tab walks the form's controls only.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(view);
    setWidget(scroll);
    setWindowTitle(entry.title);
    setWindowIcon(ProgramIcon());
}

CFrameBase::~CFrameBase() {
    // Told here, not by the destroyed signal: the view is still whole for the windows closing with it.
    emit Closing(this);
}

// Takes the larger of the kind's size and the view's need in each direction, then cuts it to the
// area. With a kind size of 400x300, a view hint of 500x200 and a decoration of 10x30, the result
// is 510x300; in an area 480 wide it becomes 480x300.
QSize CFrameBase::DefaultSize() const {
    const QSize content = m_view ? m_view->sizeHint().expandedTo(m_view->minimumSize()) : QSize();
    QSize wanted = m_defaultSize.expandedTo(content + Decoration());
    if (const QMdiArea* area = mdiArea()) wanted = wanted.boundedTo(area->viewport()->size());
    return wanted;
}

void CFrameBase::UpdateMinimumSize() {
    if (!m_view || !widget()) return;
    QSize minimum = m_view->minimumSizeHint().expandedTo(m_view->minimumSize()) + Decoration();
    if (const QMdiArea* area = mdiArea()) minimum = minimum.boundedTo(area->viewport()->size());
    setMinimumSize(minimum);
}

void CFrameBase::showEvent(QShowEvent* event) {
    QMdiSubWindow::showEvent(event);
    // The MDI area's size bounds the minimum; it changes with the main window.
    if (QMdiArea* area = mdiArea(); area && m_watchedArea != area->viewport()) {
        m_watchedArea = area->viewport();
        m_watchedArea->installEventFilter(this);
    }
    UpdateMinimumSize();
}

bool CFrameBase::eventFilter(QObject* watched, QEvent* event) {
    // Comparing with m_watchedArea ignores a viewport watched earlier, should the frame have moved
    // to another area. The event itself goes on to its receiver as usual.
    if (watched == m_watchedArea && event->type() == QEvent::Resize) UpdateMinimumSize();
    return QMdiSubWindow::eventFilter(watched, event);
}

QSize CFrameBase::Decoration() const {
    // Title bar and borders: the frame's preferred size around its widget's.
    return widget() ? sizeHint() - widget()->sizeHint() : QSize();
}

void CFrameBase::RestorePlacement(const CSettingsStore& store) {
    COptionWindowPos stored;
    stored.Load(store, m_section);
    // "X2" 0 or missing: no placement stored.
    m_placedByArea = stored.GetX2() == 0;
    if (m_placedByArea)
        resize(DefaultSize());
    else
        setGeometry(stored.GetX1(), stored.GetY1(), stored.GetX2() - stored.GetX1(),
                    stored.GetY2() - stored.GetY1());
    // A hidden frame gets its move and resize events only when shown, maximised by then.
    m_normalRect = geometry();
    // Maximising comes after m_normalRect is set: from here on NoteNormalRect leaves that
    // rectangle alone, so it remains the one a later save writes.
    if (stored.GetMaximized() == 1) setWindowState(windowState() | Qt::WindowMaximized);
}

void CFrameBase::KeepDefaultPlacementInArea() {
    const QMdiArea* area = mdiArea();
    if (!m_placedByArea || !area || isMaximized()) return;
    const QSize room = area->viewport()->size();
    const QRect r = geometry();
    // In an area 800 wide, a frame 300 wide at x 600 moves to 500. One wider than the area would
    // get a negative position, which the outer qMax turns into 0, so its left and top edges stay
    // visible.
    move(qMax(0, qMin(r.x(), room.width() - r.width())), qMax(0, qMin(r.y(), room.height() - r.height())));
}

void CFrameBase::SavePlacement(CSettingsStore& store) {
    const QRect r = m_normalRect;
    COptionWindowPos placement;
    placement.SetX1(r.left());
    placement.SetY1(r.top());
    // The edge is left plus width, not QRect::right(), which is one less. RestorePlacement
    // subtracts the same way: 100 and 500 give a width of 400 again.
    placement.SetX2(r.left() + r.width());
    placement.SetY2(r.top() + r.height());
    placement.SetMaximized(IsMaximizedForSave() ? 1 : 0);
    placement.Save(store, m_section);
    // Changes count from the placement last saved.
    RecordPlacement();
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
        SendHelpTopic(m_helpTopic);
        // The main window answers F1 as well, so the key must stop here.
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

// A maximised or minimised frame counts as unchanged; otherwise a difference of one pixel is
// enough.
bool CFrameBase::IsPlacementChanged() const {
    if (isMaximized() || isMinimized()) return false;
    return GetRelativeRect() != m_recorded;
}

// Asks for one vertical and one horizontal edge of the frame within the area's range, not for a
// common surface. In an area from 0 to 800, a frame starting exactly at 800 still passes, while
// one reaching from -50 to 900 does not.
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
    // Restored first, so that the test below sees the normal rectangle and not that of the
    // minimised title bar.
    if (isMinimized()) showNormal();
    if (mdiArea()) mdiArea()->setActiveSubWindow(this);
    raise();
    if (!IsOnScreen()) {
        setGeometry(QRect(QPoint(10, 10), DefaultSize()));
        update();
    }
}

}  // namespace zv
