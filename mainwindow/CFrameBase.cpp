#include "CFrameBase.h"

#include <QMdiArea>

#include "CSettingsStore.h"
#include "CStringTable.h"
#include "StringIds.h"
#include "ZvText.h"

namespace zv {

CFrameBase::CFrameBase(WindowKind kind, QWidget* view) : m_kind(kind) {
    setAttribute(Qt::WA_DeleteOnClose);
    setWidget(view);
    setWindowTitle(KindTitle(kind));
}

QRect CFrameBase::ReadStoredRect(const CSettingsStore& store, const QString& section) {
    const int x1 = AtoI(store.GetString(section, LoadString(Str::PlacementX1)));
    const int y1 = AtoI(store.GetString(section, LoadString(Str::PlacementY1)));
    const int x2 = AtoI(store.GetString(section, LoadString(Str::PlacementX2)));
    const int y2 = AtoI(store.GetString(section, LoadString(Str::PlacementY2)));
    if (x2 == 0) return QRect();
    return QRect(x1, y1, x2 - x1, y2 - y1);
}

void CFrameBase::RestorePlacement(const CSettingsStore& store) {
    const QRect stored = ReadStoredRect(store, KindSection(m_kind));
    if (stored.isNull())
        resize(GetDefaultWidth(), GetDefaultHeight());
    else
        setGeometry(stored);
}

void CFrameBase::SavePlacement(CSettingsStore& store) const {
    const QRect r = GetRelativeRect();
    const QString section = KindSection(m_kind);
    store.PutString(section, LoadString(Str::PlacementX1), QString::number(r.left()));
    store.PutString(section, LoadString(Str::PlacementY1), QString::number(r.top()));
    store.PutString(section, LoadString(Str::PlacementX2), QString::number(r.left() + r.width()));
    store.PutString(section, LoadString(Str::PlacementY2), QString::number(r.top() + r.height()));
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
