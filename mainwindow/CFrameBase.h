#pragma once
#include <QMdiSubWindow>
#include <QPointer>
#include <QRect>

#include "ICommandRegistry.h"

namespace zv {

class CSettingsStore;

// The child frame of every window kind, made from the kind's entry: it restores the window's placement
// from the kind's section ("X1", "Y1", "X2", "Y2", relative to the MDI area, and "Maximized"), remembers the
// placement it opened with or last saved, tells whether the user moved, resized, maximised or restored it
// since, and brings it back into view when it was moved out. It is the one place that reads and writes a
// window section's placement. The view lies in a scroll area: the frame is never smaller than the view's
// minimum size unless the MDI area itself is smaller, and then the view scrolls. F1 in the window shows its
// help page.
class CFrameBase : public QMdiSubWindow {
    Q_OBJECT
  public:
    CFrameBase(const CWindowEntry& entry, QWidget* view);
    ~CFrameBase() override;

    WindowKind Kind() const { return m_kind; }
    int HelpTopic() const { return m_helpTopic; }
    QWidget* View() const { return m_view; }
    // The size the window opens with when no placement is stored: the kind's default size, made larger
    // where the view needs more, and no larger than the MDI area.
    QSize DefaultSize() const;
    int GetDefaultWidth() const { return DefaultSize().width(); }
    int GetDefaultHeight() const { return DefaultSize().height(); }

    // Applies the stored placement, or the default size at the position the MDI area gave; a stored
    // "Maximized" 1 makes the frame show maximised.
    void RestorePlacement(const CSettingsStore& store);
    // A window shown at a position of the MDI area's choosing moves so that it lies in the area where it
    // fits (the area puts windows beyond its edge when it has no free room).
    void KeepDefaultPlacementInArea();
    // Remembers the current placement as the one the window opened with or was saved with.
    void RecordPlacement() { m_recorded = m_normalRect; }
    // Writes the rectangle the frame has when not maximised, and whether it is maximised; the written
    // placement is the one later changes are measured against.
    void SavePlacement(CSettingsStore& store);
    bool IsPlacementChanged() const;
    bool IsOnScreen() const;
    void ShowExisting();
    // Maximises the frame for full screen, or shows it normal again; a placement saved meanwhile keeps
    // "Maximized" 0.
    void SetFullScreen(bool on);
    // The frame's rectangle in the MDI area's coordinates.
    QRect GetRelativeRect() const { return geometry(); }

    // Whether frame overlaps area by the rule of the on-screen test (edges inclusive).
    static bool IsOnScreen(const QRect& frame, const QRect& area);

  signals:
    // The frame is going away while its view still stands.
    void Closing(zv::CFrameBase* frame);

  protected:
    // F1 anywhere in the window asks for the window's help page.
    void keyPressEvent(QKeyEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void NoteNormalRect();
    // The frame's minimum: the view's minimum with the frame around it, cut to the MDI area.
    void UpdateMinimumSize();
    bool IsMaximizedForSave() const { return isMaximized() && !m_fullScreen; }
    QSize Decoration() const;

    WindowKind m_kind;
    QString m_section;
    QSize m_defaultSize;
    int m_helpTopic;
    QPointer<QWidget> m_view;
    QPointer<QWidget> m_watchedArea;
    QRect m_recorded;
    bool m_fullScreen = false;
    bool m_placedByArea = false;
    // The rectangle outside the maximised and minimised states, kept while the frame is in them.
    QRect m_normalRect;
};

}  // namespace zv
