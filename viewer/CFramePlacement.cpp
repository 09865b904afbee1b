/*
 * Keeps the main window's normal rectangle and maximised state in the profile and fits the
 * rectangle to the screen at hand. Load and Save convert between stored edges and a QRect.
 */
#include "CFramePlacement.h"

#include <algorithm>

#include "CSettingsStore.h"

namespace zv::viewer {

namespace {
const QString kSection = QStringLiteral("Placement");
}

void CFramePlacement::Load(const CSettingsStore& store) {
    // X2 and Y2 lie one past the last pixel: X1 = 100 and X2 = 500 give a width of 400.
    const int x1 = store.GetInt(kSection, QStringLiteral("X1"), 0);
    const int y1 = store.GetInt(kSection, QStringLiteral("Y1"), 0);
    const int x2 = store.GetInt(kSection, QStringLiteral("X2"), 0);
    const int y2 = store.GetInt(kSection, QStringLiteral("Y2"), 0);
    // Right and bottom edges left of and above the others: no placement (as an empty profile).
    m_normal = x2 > x1 && y2 > y1 ? QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)) : QRect();
    m_maximized = store.GetInt(kSection, QStringLiteral("Maximized"), 0) == 1;
}

void CFramePlacement::Save(CSettingsStore& store) const {
    // The batch lives to the end of the method and so spans all five writes.
    const CSettingsStore::CBatch batch(store);
    store.PutInt(kSection, QStringLiteral("X1"), m_normal.left());
    store.PutInt(kSection, QStringLiteral("Y1"), m_normal.top());
    // QRect::right() is left + width - 1, so the edge is computed from the width to match what
    // Load expects.
    store.PutInt(kSection, QStringLiteral("X2"), m_normal.left() + m_normal.width());
    store.PutInt(kSection, QStringLiteral("Y2"), m_normal.top() + m_normal.height());
    store.PutInt(kSection, QStringLiteral("Maximized"), m_maximized ? 1 : 0);
}

QRect CFramePlacement::OnScreen(const QRect& available) const {
    if (m_normal.isEmpty()) {
        // A free area of 1000 x 800 gives 800 x 640, set 100 in from the left and 80 from the top.
        const QSize size = available.size() * 4 / 5;
        return QRect(available.topLeft() + QPoint((available.width() - size.width()) / 2,
                                                  (available.height() - size.height()) / 2),
                     size);
    }
    // The size is cut first: only a window no larger than the area keeps the upper bound of each
    // clamp at or above the lower one, as std::clamp requires. On an area from 0 to 1920, a window
    // 800 wide stored at 2500 moves to 1120.
    const QSize size = m_normal.size().boundedTo(available.size());
    const int x =
        std::clamp(m_normal.left(), available.left(), available.left() + available.width() - size.width());
    const int y =
        std::clamp(m_normal.top(), available.top(), available.top() + available.height() - size.height());
    return QRect(QPoint(x, y), size);
}

}  // namespace zv::viewer
