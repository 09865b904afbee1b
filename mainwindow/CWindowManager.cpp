#include "CWindowManager.h"

#include <QMdiArea>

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
    for (const QPointer<QObject>& frame : m_frames)
        if (frame) frame->disconnect(this);
}

void CWindowManager::SetWindow(CWindowEntry entry) {
    const WindowKind kind = entry.kind;
    m_entries[Index(kind)] = std::move(entry);
    emit WindowsChanged();
}

bool CWindowManager::HasWindow(WindowKind kind) const {
    return static_cast<bool>(m_entries[Index(kind)].create);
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
    const CWindowEntry entry = m_entries[Index(kind)];
    if (entry.available && !entry.available()) return false;
    QWidget* view = nullptr;
    if (!CErrorBoundary::Run(m_area, [&] { view = entry.create(); })) return false;
    if (!view) {
        ZvMessageBox(m_area, LoadString(Str::MsgCommandFailed), LoadString(Str::AppTitle),
                     MB_OK | MB_ICONWARNING);
        return false;
    }
    CFrameBase* frame = CreateFrame(kind, view);
    m_area->addSubWindow(frame);
    frame->RestorePlacement(m_store);
    frame->show();
    frame->KeepDefaultPlacementInArea();
    frame->RecordPlacement();
    m_frames[Index(kind)] = frame;
    connect(frame, &QObject::destroyed, this, [this, kind](QObject* gone) { OnFrameDestroyed(kind, gone); });
    emit WindowsChanged();
    // A window whose opening steps failed is closed again.
    if (entry.opened && !CErrorBoundary::Run(m_area, [&] { entry.opened(view); })) {
        if (IsOpen(kind)) Forget(kind, true);
        return false;
    }
    return true;
}

void CWindowManager::OnFrameDestroyed(WindowKind kind, QObject* frame) {
    // Only a window that closed by itself is still in the table here (Forget clears it first). The frame
    // is half destroyed: it is compared as a QObject, never cast to CFrameBase.
    const QObject* held = m_frames[Index(kind)].data();
    if (held != nullptr && held != frame) return;
    m_frames[Index(kind)] = nullptr;
    if (m_closedHandler) m_closedHandler(CUserMessage{KindInfo(kind).closedMessage, 0, 0});
    emit WindowsChanged();
}

void CWindowManager::Forget(WindowKind kind, bool destroy) {
    QPointer<QObject> frame = m_frames[Index(kind)];
    m_frames[Index(kind)] = nullptr;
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
    QSize picture = KindDefaultSize(WindowKind::Picture);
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
    static const std::array<std::pair<WindowKind, const char*>, 8> order = {{
        {WindowKind::LightTable, "Open thumbs window"},
        {WindowKind::Image, "Open digital image window"},
        {WindowKind::Picture, "Open image window"},
        {WindowKind::Keyword, "Open keyword window"},
        {WindowKind::Object, "Open objects window"},
        {WindowKind::ProSearch, "Open search window"},
        {WindowKind::QuickSearch, "Open fast search window"},
        {WindowKind::Folder, "Open folder window"},
    }};
    std::vector<std::pair<WindowKind, QString>> kinds;
    for (const auto& [kind, text] : order)
        if (m_store.GetInt(KindSection(kind), LoadString(Str::SettingOpenAtStart), 0) == 1)
            kinds.emplace_back(kind, QString::fromUtf8(text));
    return kinds;
}

void CWindowManager::WriteOpenAtStart() {
    static const std::array<WindowKind, 8> order = {
        WindowKind::Picture,     WindowKind::Keyword, WindowKind::Object, WindowKind::ProSearch,
        WindowKind::QuickSearch, WindowKind::Image,   WindowKind::Folder, WindowKind::LightTable};
    for (WindowKind kind : order)
        m_store.PutInt(KindSection(kind), LoadString(Str::SettingOpenAtStart), IsOpen(kind) ? 1 : 0);
}

void CWindowManager::SavePlacements() {
    static const std::array<WindowKind, 8> order = {
        WindowKind::Picture, WindowKind::Image,   WindowKind::LightTable, WindowKind::Folder,
        WindowKind::Object,  WindowKind::Keyword, WindowKind::ProSearch,  WindowKind::QuickSearch};
    for (WindowKind kind : order)
        if (CFrameBase* frame = Frame(kind)) frame->SavePlacement(m_store);
}

bool CWindowManager::AnyPlacementChanged() const {
    static const std::array<WindowKind, 8> order = {
        WindowKind::Picture, WindowKind::Image,   WindowKind::LightTable,  WindowKind::Folder,
        WindowKind::Object,  WindowKind::Keyword, WindowKind::QuickSearch, WindowKind::ProSearch};
    for (WindowKind kind : order)
        if (CFrameBase* frame = Frame(kind); frame && frame->IsPlacementChanged()) return true;
    return false;
}

}  // namespace zv
