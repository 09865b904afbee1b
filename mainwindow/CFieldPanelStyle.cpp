/*
 * Keeps one private CLookStyle for a window and sets it on the window's plain line edits. The
 * constructor only builds the style; the fields get it when Apply is called. After a style change
 * of the window the event filter builds a new one, moves the fields over to it and only then
 * deletes the old one.
 */
#include "CFieldPanelStyle.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QStyleFactory>

#include "CLookStyle.h"

namespace zv {

CFieldPanelStyle::CFieldPanelStyle(QWidget* window) : QObject(window), m_window(window) {
    Renew();
    window->installEventFilter(this);
}

void CFieldPanelStyle::Apply(QWidget* root) const {
    if (!m_style) return;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) {
        const QWidget* parent = edit->parentWidget();
        if (edit->style() == m_style || qobject_cast<const QAbstractSpinBox*>(parent) ||
            qobject_cast<const QComboBox*>(parent))
            continue;
        edit->setStyle(m_style);
    }
}

bool CFieldPanelStyle::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_window && event->type() == QEvent::StyleChange) {
        QStyle* old = m_style;
        Renew();
        if (m_style != old) {
            Apply(m_window);
            delete old;
        }
    }
    return false;
}

void CFieldPanelStyle::Renew() {
    // Of the kind the window has: a look's style wraps a style the factory makes.
    const QStyle* shown = m_window->style();
    if (const auto* proxy = qobject_cast<const QProxyStyle*>(shown)) shown = proxy->baseStyle();
    QStyle* base = QStyleFactory::create(shown->name());
    // When the factory has no style of that name, the style built before stays in use.
    if (!base) return;
    m_style = new CLookStyle(base);
    m_style->setParent(this);
}

}  // namespace zv
