#pragma once
#include <QObject>
#include <QPointer>
#include <QSize>
#include <array>
#include <functional>

#include "CFrameBase.h"
#include "CMainFrameHub.h"
#include "ICommandRegistry.h"
#include "WindowKinds.h"

class QMdiArea;

namespace zv {

class CSettingsStore;

// The window table of the main frame: one frame (and the view inside it) per window kind, each kind open
// at most once. Windows are made by the entry registered for their kind (the stand-in for the document
// templates); a kind without an entry cannot be opened.
class CWindowManager : public QObject {
    Q_OBJECT
  public:
    // Called with the kind's closed message (wParam 0) when a window goes away by itself.
    using ClosedHandler = std::function<void(const CUserMessage&)>;

    CWindowManager(QMdiArea* area, CSettingsStore& store);
    ~CWindowManager() override;

    void SetWindow(CWindowEntry entry);
    bool HasWindow(WindowKind kind) const;
    void SetClosedHandler(ClosedHandler handler) { m_closedHandler = std::move(handler); }

    // Brings an open window to the front, or makes, places and shows a new one from the kind's entry and
    // then runs the entry's steps after opening. False when the kind has no entry or the window could not
    // be made ("Befehl fehlgeschlagen." is shown for the latter; an error thrown while making it or by the
    // steps after opening is shown by the error boundary, and a window whose steps failed is closed).
    bool Open(WindowKind kind);
    // Forgets the window of kind; destroys it first when destroy is set.
    void Forget(WindowKind kind, bool destroy);

    bool IsOpen(WindowKind kind) const { return Frame(kind) != nullptr; }
    CFrameBase* Frame(WindowKind kind) const {
        return static_cast<CFrameBase*>(m_frames[Index(kind)].data());
    }
    QWidget* View(WindowKind kind) const;
    // Hands message to the window of kind when it is open and receives messages; 0 otherwise.
    qintptr Deliver(WindowKind kind, const CUserMessage& message) const;

    // Opens and places picture window, light table and image window for a main window of size frameSize;
    // a kind that cannot be opened is skipped.
    void ArrangeDefaultLayout(const QSize& frameSize);
    // Kinds whose section says "OpenAtStart" 1, in the start order, with their log texts.
    std::vector<std::pair<WindowKind, QString>> KindsToOpenAtStart() const;
    // Writes "OpenAtStart" 1 or 0 into every section (shut-down order).
    void WriteOpenAtStart();
    void SavePlacements();
    // The first open window (in the test order) whose placement changed since it opened.
    bool AnyPlacementChanged() const;

  signals:
    void WindowsChanged();

  private:
    static size_t Index(WindowKind kind) { return static_cast<size_t>(kind); }
    void OnFrameDestroyed(WindowKind kind, QObject* frame);

    QMdiArea* m_area;
    CSettingsStore& m_store;
    std::array<CWindowEntry, 8> m_entries;
    // Held as QObject: the destroyed signal arrives when the frame is no longer a CFrameBase.
    std::array<QPointer<QObject>, 8> m_frames;
    ClosedHandler m_closedHandler;
};

}  // namespace zv
