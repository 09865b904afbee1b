/*
 * Paints a push button as a link and opens its target when clicked. The mouse and focus handlers
 * change m_hover or ask for a repaint, and paintEvent then picks font and colour from the enabled,
 * hover and visited state. Mouse clicks and the Return key both reach OpenTarget through the
 * clicked signal, so opening has a single path.
 */
#include "CURLLinkButton.h"

#include <QKeyEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include "CServices.h"
#include "CWaitCursor.h"

namespace zv {
namespace {

bool IsSpace(const QKeyEvent* event) {
    return event->key() == Qt::Key_Space;
}

bool IsReturn(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

}  // namespace

CURLLinkButton::CURLLinkButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {
    const QPalette& p = palette();
    m_linkColour = p.color(QPalette::Active, QPalette::Highlight);
    m_hoverColour = p.color(QPalette::Active, QPalette::Link);
    m_disabledColour = p.color(QPalette::Disabled, QPalette::Text);
    setCursor(Qt::PointingHandCursor);
    // Push buttons in a QDialog are auto-default, so Return could otherwise trigger the link as
    // the dialog's default button.
    setAutoDefault(false);
    setFlat(true);
    connect(this, &QPushButton::clicked, this, &CURLLinkButton::OpenTarget);
}

QString CURLLinkButton::GetURL() const {
    return m_prefix + (m_address.isEmpty() ? text() : m_address);
}

void CURLLinkButton::SetColours(const QColor& link, const QColor& hover, const QColor& visited) {
    m_linkColour = link;
    m_hoverColour = hover;
    m_visitedColour = visited;
    update();
}

QColor CURLLinkButton::TextColor() const {
    // The order decides: a visited link under the mouse shows the hover colour, a disabled one the
    // disabled colour whatever else holds.
    if (!isEnabled()) return m_disabledColour;
    if (m_hover) return m_hoverColour;
    return m_visited ? m_visitedColour : m_linkColour;
}

QFont CURLLinkButton::UnderlinedFont() const {
    QFont underlined = font();
    underlined.setUnderline(true);
    return underlined;
}

void CURLLinkButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
    painter.setFont(isEnabled() && m_hover ? UnderlinedFont() : font());
    painter.setPen(TextColor());
    // Measured after setFont, so the width belongs to the font that is drawn.
    const int textWidth = painter.fontMetrics().horizontalAdvance(text());
    const QRect area = rect();
    // Centred by hand: text 60 wide in a button 100 wide starts at x = 20.
    painter.drawText(QRect((area.width() - textWidth) / 2, area.top(), textWidth, area.height()),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text());
}

void CURLLinkButton::enterEvent(QEnterEvent* event) {
    m_hover = true;
    update();
    QPushButton::enterEvent(event);
}

void CURLLinkButton::leaveEvent(QEvent* event) {
    m_hover = false;
    update();
    QPushButton::leaveEvent(event);
}

void CURLLinkButton::focusOutEvent(QFocusEvent* event) {
    QPushButton::focusOutEvent(event);
    // Removes the focus rectangle, which paintEvent draws only while the button has the focus.
    update();
}

void CURLLinkButton::keyPressEvent(QKeyEvent* event) {
    if (IsSpace(event) || IsReturn(event)) {
        // An accepted key does not travel on to the parent dialog, and QPushButton never sees
        // Space, which would press it.
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

void CURLLinkButton::keyReleaseEvent(QKeyEvent* event) {
    if (IsSpace(event)) {
        event->accept();
        return;
    }
    if (IsReturn(event)) {
        event->accept();
        // A held Return repeats its releases too; only the real one clicks, so the target opens
        // once.
        if (!event->isAutoRepeat()) click();
        return;
    }
    QPushButton::keyReleaseEvent(event);
}

void CURLLinkButton::OpenTarget() {
    if (!isEnabled()) return;
    {
        CWaitCursor wait;
        if (!CServices::Launcher().OpenDocument(GetURL())) emit LinkOpenFailed(objectName().toInt());
    }
    m_visited = true;
    m_hover = false;
    update();
}

}  // namespace zv
