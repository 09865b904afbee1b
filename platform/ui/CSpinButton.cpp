/*
 * Stacks two arrow buttons that hold no value or range; each click goes out as Stepped with 1 or
 * -1, and the receiver applies the step and its limits.
 */
#include "CSpinButton.h"

#include <QToolButton>
#include <QVBoxLayout>

namespace zv {

CSpinButton::CSpinButton(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    for (QToolButton* button : {m_up, m_down}) {
        // A button held down keeps sending clicked, so one long press emits Stepped many times.
        button->setAutoRepeat(true);
        // The arrows serve the mouse; Tab goes from the field beside them straight on.
        button->setFocusPolicy(Qt::NoFocus);
        // Equal expanding policies let both arrows share the height the widget is given.
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        layout->addWidget(button);
    }
    connect(m_up, &QToolButton::clicked, this, [this] { emit Stepped(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { emit Stepped(-1); });
}

}  // namespace zv
