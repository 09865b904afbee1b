/*
 * Pushes the wait cursor on Qt's override stack and pops it again.
 */
#include "CWaitCursor.h"

#include <QApplication>

namespace zv {

CWaitCursor::CWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

CWaitCursor::~CWaitCursor() {
    QApplication::restoreOverrideCursor();
}

}  // namespace zv
