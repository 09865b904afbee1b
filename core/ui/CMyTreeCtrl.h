#pragma once
#include <QPoint>
#include <QPointer>
#include <QTimer>
#include <QTreeWidget>
#include <functional>
#include <memory>

class QLabel;

namespace zv {

// The tree of the content-tree and keyword-tree editors: the user drags an entry with its branch onto
// another entry (left or right button). Each entry carries its record number as item data. The owning
// editor decides how a new parent is stored; the branch moves only after that store succeeded. After
// every drag, moved or not, DropDone is emitted (the editors then note that the tree changed).
class CMyTreeCtrl : public QTreeWidget {
    Q_OBJECT
  public:
    // Stores the new parent of the dragged entry (both given by item data); false leaves the tree as it is.
    using StoreParent = std::function<bool(int itemData, int newParentData)>;

    // Where the cursor stands relative to the tree during a drag.
    enum class ScrollZone { Inside, SlowUp, FastUp, SlowDown, FastDown };

    static constexpr int kScrollIntervalMs = 75;

    explicit CMyTreeCtrl(QWidget* parent = nullptr);
    ~CMyTreeCtrl() override;

    // Null stores nothing: a drop then only moves the branch in the tree.
    void SetStoreParent(StoreParent store) { m_storeParent = std::move(store); }

    // True when a is b or lies inside b's branch.
    static bool IsItemBelow(const QTreeWidgetItem* a, const QTreeWidgetItem* b);
    // True when dragged may be dropped on target: a different entry, outside dragged's branch, and not
    // already its parent.
    static bool CanDrop(const QTreeWidgetItem* dragged, const QTreeWidgetItem* target);
    // Copies item with its whole branch under newParent, each entry at its sorted place, keeping texts,
    // icons and item data; the children are taken from under item. Returns the new entry.
    QTreeWidgetItem* CopyItemTree(QTreeWidgetItem* item, QTreeWidgetItem* newParent);
    // The drop step: when the drop is allowed and the new parent is stored, moves dragged's branch under
    // target. Returns the moved entry, or null when nothing moved.
    QTreeWidgetItem* MoveItem(QTreeWidgetItem* dragged, QTreeWidgetItem* target);

    static ScrollZone ZoneFor(int globalY, int top, int bottom, int margin);

    bool IsDragging() const { return m_dragging; }
    QTreeWidgetItem* DragItem() const { return m_dragItem; }
    QTreeWidgetItem* DropTarget() const { return m_dropTarget; }
    // One tick of the drag timer with the cursor at globalPos: scrolls when it stands above or below the
    // tree (far away: every tick; near: every third tick) and makes the edge entry the drop target.
    void AutoScrollTick(const QPoint& globalPos);

  signals:
    void DropDone();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void BeginDrag(const QPoint& viewportPos, const QPoint& globalPos);
    void EndDrag();
    void SetDropTarget(QTreeWidgetItem* item);

    StoreParent m_storeParent;
    bool m_dragging = false;
    Qt::MouseButton m_dragButton = Qt::NoButton;
    QPoint m_pressPos;
    Qt::MouseButton m_pressButton = Qt::NoButton;
    QTreeWidgetItem* m_dragItem = nullptr;
    QTreeWidgetItem* m_dropTarget = nullptr;
    std::unique_ptr<QLabel> m_dragImage;
    QTimer m_scrollTimer;
    int m_top = 0;
    int m_bottom = 0;
    int m_tick = 0;
    int m_scrollMargin = 0;
};

}  // namespace zv
