#pragma once
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <functional>
#include <map>
#include <vector>

#include "CFrameBase.h"
#include "CMainFrameHub.h"
#include "ICommandRegistry.h"

class QMdiArea;

namespace zv {

class CSettingsStore;

// The window table of the main frame: one frame (and the view inside it) per window kind, each kind open
// at most once. The kinds are those registered, in the order of their registration; windows are made by
// the entry of their kind (the stand-in for the document templates); a kind without an entry cannot be
// opened.
class CWindowManager : public QObject {
    Q_OBJECT
  public:
    // Called with the kind of a window that goes away by itself, once it is out of the table.
    using ClosedHandler = std::function<void(WindowKind)>;

    CWindowManager(QMdiArea* area, CSettingsStore& store);
    ~CWindowManager() override;

    void SetWindow(CWindowEntry entry);
    bool HasWindow(WindowKind kind) const;
    // The entry of kind; null when no library registered it.
    const CWindowEntry* Entry(WindowKind kind) const;
    // The registered kinds in the order of their registration.
    std::vector<WindowKind> Kinds() const;
    void SetClosedHandler(ClosedHandler handler) { m_closedHandler = std::move(handler); }

    // Brings an open window to the front, or makes, places and shows a new one from the kind's entry and
    // then runs the entry's steps after opening. False when the kind has no entry or the window could not
    // be made ("Befehl fehlgeschlagen." is shown for the latter; an error thrown while making it or by the
    // steps after opening is shown by the error boundary, and a window whose steps failed is closed).
    bool Open(WindowKind kind);
    // Forgets the window of kind; destroys it first when destroy is set.
    void Forget(WindowKind kind, bool destroy);

    bool IsOpen(WindowKind kind) const { return Frame(kind) != nullptr; }
    CFrameBase* Frame(WindowKind kind) const;
    QWidget* View(WindowKind kind) const;
    // Hands message to the window of kind when it is open and receives messages; 0 otherwise.
    qintptr Deliver(WindowKind kind, const CUserMessage& message) const;

    // Opens and places picture window, light table and image window in the default layout for an MDI
    // area of size area (DefaultLayoutPlacesFor); a kind that cannot be opened is skipped. Returns the open
    // windows of the layout that have no room in it, for the caller to close.
    std::vector<WindowKind> ArrangeDefaultLayout(const QSize& area);
    // Whether the windows of the last default layout stand as it left them: the same ones open, none moved,
    // resized, maximised or minimised since. Once not, it stays so until the next layout.
    bool IsAsArranged();
    // Kinds whose section says "OpenAtStart" 1 with their log lines: the kinds that others need first, the
    // rest in the order of their registration.
    std::vector<std::pair<WindowKind, QString>> KindsToOpenAtStart() const;
    // Writes "OpenAtStart" 1 or 0 into every section (shut-down order).
    void WriteOpenAtStart();
    void SavePlacements();
    // Whether an open window's placement changed since it opened or was last saved.
    bool AnyPlacementChanged() const;

  signals:
    void WindowsChanged();

  private:
    void OnFrameClosing(WindowKind kind, CFrameBase* frame);

    QMdiArea* m_area;
    CSettingsStore& m_store;
    std::vector<CWindowEntry> m_entries;
    std::map<WindowKind, QPointer<CFrameBase>> m_frames;
    ClosedHandler m_closedHandler;
    // The places the last default layout gave, by kind; empty once the user changed them.
    std::map<WindowKind, QRect> m_arranged;
};

}  // namespace zv
