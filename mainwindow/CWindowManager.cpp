#include "CWindowManager.h"

#include <QMdiArea>
#include <algorithm>

#include "CErrorBoundary.h"
#include "CServices.h"
#include "CSettingsStore.h"
#include "CStringTable.h"
#include "CUserMessageReceiver.h"
#include "StringIds.h"
#include "WinTypes.h"

namespace zv {

CWindowManager::CWindowManager(QMdiArea* area, CSettingsStore& store) : m_area(area), m_store(store) {}

CWindowManager::~CWindowManager() {
    // Frames outliving the table must not report to it.
    for (const auto& [kind, frame] : m_frames)
        if (frame) frame->disconnect(this);
}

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
    if (!CErrorBoundary::Run(m_area, [&] { view = entry.create(); })) return false;
    if (!view) {
        ZvMessageBox(m_area, LoadString(Str::MsgCommandFailed), LoadString(Str::AppTitle),
                     MB_OK | MB_ICONWARNING);
        return false;
    }
    auto* frame = new CFrameBase(entry, view);
    m_area->addSubWindow(frame);
    frame->RestorePlacement(m_store);
    frame->show();
    frame->KeepDefaultPlacementInArea();
    frame->RecordPlacement();
    m_frames[kind] = frame;
    connect(frame, &CFrameBase::Closing, this,
            [this, kind](CFrameBase* gone) { OnFrameClosing(kind, gone); });
    emit WindowsChanged();
    // A window whose opening steps failed is closed again.
    if (entry.opened && !CErrorBoundary::Run(m_area, [&] { entry.opened(view); })) {
        if (IsOpen(kind)) Forget(kind, true);
        return false;
    }
    return true;
}

void CWindowManager::OnFrameClosing(WindowKind kind, CFrameBase* frame) {
    // Only a window that closed by itself is still in the table here (Forget clears it first).
    if (Frame(kind) != frame) return;
    m_frames.erase(kind);
    if (m_closedHandler) m_closedHandler(kind);
    emit WindowsChanged();
}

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
    auto* receiver = dynamic_cast<CUserMessageReceiver*>(View(kind));
    return receiver ? receiver->OnUserMessage(message) : 0;
}

void CWindowManager::ArrangeDefaultLayout(const QSize& frameSize) {
    const int w = frameSize.width();
    const int h = frameSize.height();
    // The picture window's default size fits its form; the light table starts at its right edge.
    const CWindowEntry* pictureEntry = Entry(WindowKind::Picture);
    QSize picture = pictureEntry ? pictureEntry->defaultSize : QSize();
    if (Open(WindowKind::Picture)) {
        CFrameBase* frame = Frame(WindowKind::Picture);
        if (frame->isMaximized()) frame->showNormal();
        picture = frame->DefaultSize();
        frame->setGeometry(0, 0, picture.width(), picture.height());
    }
    if (Open(WindowKind::LightTable))
        Frame(WindowKind::LightTable)->setGeometry(picture.width(), 0, w - picture.width() - 12, h - 120);
    if (Open(WindowKind::Image))
        Frame(WindowKind::Image)->setGeometry((w - w / 2) / 2, h - h / 2 - 120, w / 2, h / 2);
}

std::vector<std::pair<WindowKind, QString>> CWindowManager::KindsToOpenAtStart() const {
    std::vector<const CWindowEntry*> order;
    for (const CWindowEntry& entry : m_entries) order.push_back(&entry);
    // A window opens after the one it needs: light table and image window open beside the picture window.
    const auto needed = [this](const CWindowEntry* entry) {
        return std::any_of(m_entries.begin(), m_entries.end(),
                           [entry](const CWindowEntry& other) { return other.needs == entry->kind; });
    };
    std::stable_partition(order.begin(), order.end(), needed);
    std::vector<std::pair<WindowKind, QString>> kinds;
    for (const CWindowEntry* entry : order)
        if (m_store.GetInt(entry->section, LoadString(Str::SettingOpenAtStart), 0) == 1)
            kinds.emplace_back(entry->kind, entry->startLog);
    return kinds;
}

void CWindowManager::WriteOpenAtStart() {
    for (const CWindowEntry& entry : m_entries)
        m_store.PutInt(entry.section, LoadString(Str::SettingOpenAtStart), IsOpen(entry.kind) ? 1 : 0);
}

void CWindowManager::SavePlacements() {
    for (const CWindowEntry& entry : m_entries)
        if (CFrameBase* frame = Frame(entry.kind)) frame->SavePlacement(m_store);
}

bool CWindowManager::AnyPlacementChanged() const {
    return std::any_of(m_frames.begin(), m_frames.end(),
                       [](const auto& open) { return open.second && open.second->IsPlacementChanged(); });
}

}  // namespace zv
