/*
 * Keeps two tables by window kind: the registered entries, which tell how a window is made, and
 * the frames now open in the MDI area. Open turns an entry into a view, wraps it in a frame and
 * enters that in the frame table; a frame leaves the table through OnFrameClosing when it closes
 * by itself, or through Forget. The default layout is built on Open and remembers the geometries
 * it set, so that a later check can tell whether the windows still stand that way. Open state and
 * placements go to the settings store.
 */
#include "CWindowManager.h"

#include <QMdiArea>
#include <algorithm>

#include "CErrorBoundary.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CUserMessageReceiver.h"
#include "DefaultLayout.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

namespace {

constexpr Qt::WindowStates kNotNormal = Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen;

}  // namespace

CWindowManager::CWindowManager(QMdiArea* area, CSettingsStore& store) : m_area(area), m_store(store) {}

CWindowManager::~CWindowManager() {
    // Frames outliving the table must not report to it.
    for (const auto& [kind, frame] : m_frames)
        if (frame) frame->disconnect(this);
}

// A kind is held once: registering it again replaces the entry in its place and keeps the order. A
// new kind may move the entries in memory, so a pointer from Entry must not be kept across this
// call.
void CWindowManager::SetWindow(CWindowEntry entry) {
    const auto same = std::find_if(m_entries.begin(), m_entries.end(),
                                   [&entry](const CWindowEntry& known) { return known.kind == entry.kind; });
    if (same != m_entries.end())
        *same = std::move(entry);
    else
        m_entries.push_back(std::move(entry));
    emit WindowsChanged();
}

const CWindowEntry* CWindowManager::Entry(WindowKind kind) const {
    for (const CWindowEntry& entry : m_entries)
        if (entry.kind == kind) return &entry;
    return nullptr;
}

bool CWindowManager::HasWindow(WindowKind kind) const {
    const CWindowEntry* entry = Entry(kind);
    return entry && entry->create;
}

std::vector<WindowKind> CWindowManager::Kinds() const {
    std::vector<WindowKind> kinds;
    kinds.reserve(m_entries.size());
    for (const CWindowEntry& entry : m_entries) kinds.push_back(entry.kind);
    return kinds;
}

CFrameBase* CWindowManager::Frame(WindowKind kind) const {
    const auto it = m_frames.find(kind);
    return it != m_frames.end() ? it->second.data() : nullptr;
}

QWidget* CWindowManager::View(WindowKind kind) const {
    const CFrameBase* frame = Frame(kind);
    return frame ? frame->View() : nullptr;
}

bool CWindowManager::Open(WindowKind kind) {
    if (CFrameBase* frame = Frame(kind)) {
        frame->ShowExisting();
        return true;
    }
    if (!HasWindow(kind)) return false;
    // A copy: the steps after opening may register the kind anew.
    const CWindowEntry entry = *Entry(kind);
    if (entry.available && !entry.available()) return false;
    QWidget* view = nullptr;
    // A false from the boundary ends the opening without a message from here; the box below is for
    // a create that ran through but gave no view.
    if (!CErrorBoundary::Run(m_area, [&] { view = entry.create(); })) return false;
    if (!view) {
        ZvMessageBox(m_area, LoadString(Str::MsgCommandFailed), LoadString(Str::AppTitle),
                     MB_OK | MB_ICONWARNING);
        return false;
    }
    auto* frame = new CFrameBase(entry, view);
    m_area->addSubWindow(frame);
    // The placement is restored before the frame is shown and recorded last, so that the record
    // includes what the steps before it did to the frame.
    frame->RestorePlacement(m_store);
    frame->show();
    frame->KeepDefaultPlacementInArea();
    frame->RecordPlacement();
    // The frame is in the table before anyone hears of it, so receivers of WindowsChanged and the
    // opening steps find it through Frame.
    m_frames[kind] = frame;
    connect(frame, &CFrameBase::Closing, this,
            [this, kind](CFrameBase* gone) { OnFrameClosing(kind, gone); });
    emit WindowsChanged();
    // A window whose opening steps failed is closed again.
    if (entry.opened && !CErrorBoundary::Run(m_area, [&] { entry.opened(view); })) {
        // Asked again, since the opening steps may have closed the window themselves.
        if (IsOpen(kind)) Forget(kind, true);
        return false;
    }
    return true;
}

void CWindowManager::OnFrameClosing(WindowKind kind, CFrameBase* frame) {
    // Only a window that closed by itself is still in the table here (Forget clears it first).
    if (Frame(kind) != frame) return;
    // Erased before the handler runs, which therefore sees the kind as closed and may open it
    // again.
    m_frames.erase(kind);
    if (m_closedHandler) m_closedHandler(kind);
    emit WindowsChanged();
}

// With destroy unset the frame lives on outside the table, and its later Closing signal is passed
// over by OnFrameClosing because the table no longer holds it.
void CWindowManager::Forget(WindowKind kind, bool destroy) {
    const QPointer<CFrameBase> frame = Frame(kind);
    m_frames.erase(kind);
    if (destroy && frame) {
        frame->disconnect(this);
        delete frame.data();
    }
    emit WindowsChanged();
}

qintptr CWindowManager::Deliver(WindowKind kind, const CUserMessage& message) const {
    // A closed window and a view that takes no messages both end in a null receiver, so the answer
    // is 0 in either case.
    auto* receiver = dynamic_cast<CUserMessageReceiver*>(View(kind));
    return receiver ? receiver->OnUserMessage(message) : 0;
}

// Returns the kinds that are open but were not placed. The picture window comes first because its
// default size goes into the places of all three; if it cannot be opened, the list is empty too.
std::vector<WindowKind> CWindowManager::ArrangeDefaultLayout(const QSize& area) {
    m_arranged.clear();
    std::vector<WindowKind> withoutRoom;
    if (!Open(WindowKind::Picture)) return withoutRoom;
    CFrameBase* picture = Frame(WindowKind::Picture);
    const DefaultLayoutPlaces places = DefaultLayoutPlacesFor(area, picture->DefaultSize());
    const std::pair<WindowKind, QRect> windows[] = {{WindowKind::Picture, places.picture},
                                                    {WindowKind::LightTable, places.lightTable},
                                                    {WindowKind::Image, places.image}};
    for (const auto& [kind, place] : windows) {
        // An empty place skips Open: a window already open is then reported, a closed one stays
        // closed.
        if (place.isEmpty() || !Open(kind)) {
            if (IsOpen(kind)) withoutRoom.push_back(kind);
            continue;
        }
        CFrameBase* frame = Frame(kind);
        // A window whose form needs more than its place would cover its neighbour.
        if (frame->minimumWidth() > place.width() || frame->minimumHeight() > place.height()) {
            withoutRoom.push_back(kind);
            continue;
        }
        frame->setWindowState(frame->windowState() & ~kNotNormal);
        frame->setGeometry(place);
        // Read back from the frame, not taken from the place, because IsAsArranged compares for
        // exact equality.
        m_arranged[kind] = frame->geometry();
    }
    return withoutRoom;
}

// True only while each placed window is open, in normal state and at its recorded geometry, and
// each kind not placed is closed. A window that ArrangeDefaultLayout reported as without room must
// therefore be closed before this can hold.
bool CWindowManager::IsAsArranged() {
    bool same = !m_arranged.empty();
    for (WindowKind kind : {WindowKind::Picture, WindowKind::LightTable, WindowKind::Image}) {
        const auto placed = m_arranged.find(kind);
        const CFrameBase* frame = Frame(kind);
        if (placed == m_arranged.end()
                ? frame != nullptr
                : !frame || (frame->windowState() & kNotNormal) || frame->geometry() != placed->second)
            same = false;
    }
    // Once moved, closed or opened by the user, the windows are the user's.
    if (!same) m_arranged.clear();
    return same;
}

std::vector<std::pair<WindowKind, QString>> CWindowManager::KindsToOpenAtStart() const {
    std::vector<const CWindowEntry*> order;
    for (const CWindowEntry& entry : m_entries) order.push_back(&entry);
    // A window opens after the one it needs: light table and image window open beside the picture window.
    const auto needed = [this](const CWindowEntry* entry) {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [entry](const CWindowEntry& other) { return other.needs == entry->kind; });
    };
    // Entries that another one needs move to the front, and both groups keep their order: light
    // table, image, picture becomes picture, light table, image.
    std::stable_partition(order.begin(), order.end(), needed);
    std::vector<std::pair<WindowKind, QString>> kinds;
    for (const CWindowEntry* entry : order)
        if (m_store.GetInt(entry->section, LoadString(Str::SettingOpenAtStart), 0) == 1)
            kinds.emplace_back(entry->kind, entry->startLog);
    return kinds;
}

// Closed windows are written as 0, which replaces a 1 from an earlier run.
void CWindowManager::WriteOpenAtStart() {
    for (const CWindowEntry& entry : m_entries)
        m_store.PutInt(entry.section, LoadString(Str::SettingOpenAtStart), IsOpen(entry.kind) ? 1 : 0);
}

// Only open windows are saved; for a closed one nothing is written here.
void CWindowManager::SavePlacements() {
    for (const CWindowEntry& entry : m_entries)
        if (CFrameBase* frame = Frame(entry.kind)) frame->SavePlacement(m_store);
}

bool CWindowManager::AnyPlacementChanged() const {
    return std::any_of(m_frames.begin(), m_frames.end(),
                       [](const auto& open) { return open.second && open.second->IsPlacementChanged(); });
}

}  // namespace zv
