/*
 * Keeps, for each following control, its rectangle at the template's size and derives the present
 * one from that whenever the window is resized. Follow and Rebase set the stored rectangle, and
 * setGeometry applies Place to it. Starting from the base each time keeps rounding from adding up
 * over many resizes.
 */
#include "CAnchorLayout.h"

#include <algorithm>

namespace zv {

CAnchorLayout::CAnchorLayout(QWidget* host, const QSize& baseSize) : QLayout(host), m_baseSize(baseSize) {
    setContentsMargins(0, 0, 0, 0);
}

void CAnchorLayout::Follow(QWidget* widget, const CControlFollow& follow) {
    // Fixed controls get no entry, so a resize does not touch them.
    if (!widget || follow.IsFixed()) return;
    // The base is the geometry for the template's size; a window already larger moves it back first.
    const QRect now = widget->geometry();
    const QSize size = parentWidget() ? parentWidget()->size() : m_baseSize;
    const int dx = qMax(0, size.width() - m_baseSize.width());
    const int dy = qMax(0, size.height() - m_baseSize.height());
    // The reverse of Place: with a base width of 400, a window of 500 and moveX 50, a control now
    // at x 150 has its base at 150 - 100 * 50 / 100 = 100.
    const QRect base(now.x() - dx * follow.moveX / 100, now.y() - dy * follow.moveY / 100,
                     now.width() - dx * follow.growX / 100, now.height() - dy * follow.growY / 100);
    // A widget has one entry at most; following again replaces its base and rule.
    const auto held = std::find_if(m_followers.begin(), m_followers.end(),
                                   [widget](const CFollower& f) { return f.widget == widget; });
    if (held != m_followers.end())
        *held = {widget, base, follow};
    else
        m_followers.push_back({widget, base, follow});
    invalidate();
}

CControlFollow CAnchorLayout::FollowOf(const QWidget* widget) const {
    for (const CFollower& follower : m_followers)
        if (follower.widget == widget) return follower.follow;
    return {};
}

void CAnchorLayout::Rebase(QWidget* widget, const QRect& base) {
    for (CFollower& follower : m_followers) {
        if (follower.widget != widget) continue;
        follower.base = base;
        const QSize size = parentWidget() ? parentWidget()->size() : m_baseSize;
        widget->setGeometry(Place(base, follower.follow, m_baseSize, size));
        return;
    }
    // A widget that does not follow takes the rectangle as it is, whatever the window's size.
    widget->setGeometry(base);
}

QRect CAnchorLayout::Place(const QRect& base, const CControlFollow& follow, const QSize& baseSize,
                           const QSize& size) {
    // Smaller than the template: everything stays where the template puts it (the window scrolls).
    const int dx = qMax(0, size.width() - baseSize.width());
    const int dy = qMax(0, size.height() - baseSize.height());
    // The shares are percentages, and fractions are cut: 5 extra pixels at 50 move a control by 2.
    // With 100 extra pixels and growX 100, a width of 80 becomes 180.
    return QRect(base.x() + dx * follow.moveX / 100, base.y() + dy * follow.moveY / 100,
                 base.width() + dx * follow.growX / 100, base.height() + dy * follow.growY / 100);
}

void CAnchorLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    for (const CFollower& follower : m_followers) {
        // The pointer turns null when its widget is deleted; such entries stay in the list and are
        // passed over.
        if (follower.widget)
            follower.widget->setGeometry(Place(follower.base, follower.follow, m_baseSize, rect.size()));
    }
}

void CAnchorLayout::addItem(QLayoutItem* item) {
    // Widgets added by Qt's own calls keep the geometry their code gives them.
    delete item;
}

}  // namespace zv
