/*
 * Runs a drag by hand from the mouse events: a press is remembered, a move beyond the start
 * distance begins the drag, later moves and a timer pick the drop target, and the release of the
 * button that began it moves the branch. The dragged entry and the target are held as bare
 * pointers from BeginDrag to EndDrag, so neither may be deleted in between. A move copies the
 * branch under its new parent and deletes the old entries, so pointers to these are stale
 * afterwards.
 */
#include "CMyTreeCtrl.h"

#include <QApplication>
#include <QCursor>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>

#include "TreeItemSort.h"

namespace zv {

CMyTreeCtrl::CMyTreeCtrl(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    // Keeps the view from starting Qt's own drag, which would compete with the one run here.
    setDragDropMode(QAbstractItemView::NoDragDrop);
    m_scrollMargin = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    m_scrollTimer.setInterval(kScrollIntervalMs);
    // The timer reads the cursor itself, because a cursor resting outside the tree sends no move
    // events.
    connect(&m_scrollTimer, &QTimer::timeout, this, [this] { AutoScrollTick(QCursor::pos()); });
}

CMyTreeCtrl::~CMyTreeCtrl() = default;

bool CMyTreeCtrl::IsItemBelow(const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
    for (const QTreeWidgetItem* item = a; item; item = item->parent()) {
        if (item == b) return true;
    }
    return false;
}

bool CMyTreeCtrl::CanDrop(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target) {
    // With B under A and C under B, B cannot go onto C (inside its own branch) nor onto A (already
    // its parent), but C can go onto A.
    return dragged && target && !IsItemBelow(target, dragged) && dragged->parent() != target;
}

QTreeWidgetItem* CMyTreeCtrl::CopyItemTree(QTreeWidgetItem* item, QTreeWidgetItem* newParent) {
    // The whole label is kept: editors store names from the labels.
    QTreeWidgetItem* copy = InsertTreeItemSorted(this, newParent, item->text(0));
    copy->setIcon(0, item->icon(0));
    copy->setData(0, Qt::UserRole, item->data(0, Qt::UserRole));
    // Always the first child, as taking it moves the others down. The recursion has emptied the
    // child by then, so the delete frees a single entry; item itself is left to the caller.
    while (item->childCount() > 0) {
        QTreeWidgetItem* child = item->child(0);
        CopyItemTree(child, copy);
        delete item->takeChild(0);
    }
    return copy;
}

QTreeWidgetItem* CMyTreeCtrl::MoveItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target) {
    if (!CanDrop(dragged, target)) return nullptr;
    if (m_storeParent && !m_storeParent(TreeItemData(dragged), TreeItemData(target))) return nullptr;
    // Read before the deletion, after which the view has chosen another current entry.
    const bool wasCurrent = currentItem() == dragged;
    QTreeWidgetItem* moved = CopyItemTree(dragged, target);
    delete dragged;
    if (wasCurrent) setCurrentItem(moved);
    return moved;
}

// The far zones are tested first, since they also meet the near conditions. With top 100, bottom
// 300 and margin 17, 300 is Inside, 317 SlowDown and 318 FastDown.
CMyTreeCtrl::ScrollZone CMyTreeCtrl::ZoneFor(int globalY, int top, int bottom, int margin) {
    if (globalY > bottom + margin) return ScrollZone::FastDown;
    if (globalY > bottom) return ScrollZone::SlowDown;
    if (globalY < top - margin) return ScrollZone::FastUp;
    if (globalY < top) return ScrollZone::SlowUp;
    return ScrollZone::Inside;
}

void CMyTreeCtrl::AutoScrollTick(const QPoint& globalPos) {
    if (!m_dragging) return;
    const ScrollZone zone = ZoneFor(globalPos.y(), m_top, m_bottom, m_scrollMargin);
    if (zone == ScrollZone::Inside) return;
    const bool fast = zone == ScrollZone::FastUp || zone == ScrollZone::FastDown;
    const bool down = zone == ScrollZone::SlowDown || zone == ScrollZone::FastDown;
    // Near the tree m_tick runs 0, 1, 2 and only 0 scrolls, so one step comes every 225 ms; far
    // away one comes every 75 ms.
    const bool scrollNow = fast || m_tick == 0;
    if (!fast) m_tick = (m_tick + 1) % 3;
    QScrollBar* bar = verticalScrollBar();
    if (scrollNow) bar->setValue(bar->value() + (down ? 1 : -1) * bar->singleStep());
    const QRect area = viewport()->rect();
    // Looked up after scrolling, so that the entry just brought into view becomes the target.
    QTreeWidgetItem* edge =
        down ? itemAt(QPoint(area.left() + 1, area.bottom() - 1)) : itemAt(area.topLeft());
    if (down && !edge) {
        // Fewer entries than the tree shows: the last entry is the last visible one.
        for (QTreeWidgetItem* item = topLevelItemCount() ? topLevelItem(0) : nullptr; item;
             item = itemBelow(item)) {
            edge = item;
        }
    }
    if (edge) SetDropTarget(edge);
}

void CMyTreeCtrl::mousePressEvent(QMouseEvent* event) {
    m_pressPos = event->position().toPoint();
    m_pressButton = event->button();
    QTreeWidget::mousePressEvent(event);
}

void CMyTreeCtrl::mouseMoveEvent(QMouseEvent* event) {
    const QPoint pos = event->position().toPoint();
    if (!m_dragging) {
        const bool held = m_pressButton != Qt::NoButton && (event->buttons() & m_pressButton);
        if (held && (pos - m_pressPos).manhattanLength() >= QApplication::startDragDistance()) {
            // The press position decides which entry is dragged, not the place the cursor has
            // reached since.
            BeginDrag(m_pressPos, event->globalPosition().toPoint());
        }
        if (!m_dragging) QTreeWidget::mouseMoveEvent(event);
        return;
    }
    if (m_dragImage) m_dragImage->move(event->globalPosition().toPoint() + QPoint(12, 12));
    // Over empty space the target stays what it was.
    if (QTreeWidgetItem* item = itemAt(pos)) SetDropTarget(item);
}

void CMyTreeCtrl::mouseReleaseEvent(QMouseEvent* event) {
    // m_dragButton is kept apart from m_pressButton, which a second button pressed during the drag
    // overwrites.
    if (m_dragging && event->button() == m_dragButton) {
        EndDrag();
        return;
    }
    m_pressButton = Qt::NoButton;
    QTreeWidget::mouseReleaseEvent(event);
}

void CMyTreeCtrl::BeginDrag(const QPoint& viewportPos, const QPoint& globalPos) {
    QTreeWidgetItem* item = itemAt(viewportPos + QPoint(0, 2));
    if (!item) return;
    m_dragItem = item;
    m_dropTarget = nullptr;
    m_dragging = true;
    m_dragButton = m_pressButton;
    m_tick = 0;
    m_dragImage = std::make_unique<QLabel>(item->text(0), nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
    m_dragImage->setWindowOpacity(0.7);
    m_dragImage->move(globalPos + QPoint(12, 12));
    m_dragImage->show();
    const QRect area = viewport()->rect();
    // Kept in global coordinates, as AutoScrollTick compares them with the global cursor position.
    m_top = viewport()->mapToGlobal(area.topLeft()).y();
    m_bottom = viewport()->mapToGlobal(area.bottomLeft()).y();
    m_scrollTimer.start();
}

void CMyTreeCtrl::EndDrag() {
    m_scrollTimer.stop();
    m_top = 0;
    m_bottom = 0;
    m_tick = 0;
    m_dragImage.reset();
    // Taken into locals because the members are cleared before MoveItem, which calls the editor's
    // store function and deletes the dragged entry.
    QTreeWidgetItem* dragged = m_dragItem;
    QTreeWidgetItem* target = m_dropTarget;
    SetDropTarget(nullptr);
    m_dragging = false;
    m_dragItem = nullptr;
    m_pressButton = Qt::NoButton;
    if (dragged && target) MoveItem(dragged, target);
    emit DropDone();
}

void CMyTreeCtrl::SetDropTarget(QTreeWidgetItem* item) {
    if (m_dropTarget == item) return;
    // The drop highlight: the entry under the cursor is shown as the target.
    if (m_dropTarget) {
        // An invalid value clears the role, so the entry takes the view's usual colours again.
        m_dropTarget->setData(0, Qt::BackgroundRole, QVariant());
        m_dropTarget->setData(0, Qt::ForegroundRole, QVariant());
    }
    m_dropTarget = item;
    if (m_dropTarget) {
        m_dropTarget->setData(0, Qt::BackgroundRole, palette().brush(QPalette::Highlight));
        m_dropTarget->setData(0, Qt::ForegroundRole, palette().brush(QPalette::HighlightedText));
    }
}

}  // namespace zv
