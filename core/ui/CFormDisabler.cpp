/*
 * Switches off on construction and on again in the destructor; the widget variant holds a
 * QPointer, so a widget deleted meanwhile is skipped.
 */
#include "CFormDisabler.h"

namespace zv {

CFormDisabler::CFormDisabler(QWidget* widget)
    : CFormDisabler([guarded = QPointer<QWidget>(widget)](bool enable) {
          if (guarded) guarded->setEnabled(enable);
      }) {}

CFormDisabler::CFormDisabler(std::function<void(bool)> enable) : m_enable(std::move(enable)) {
    m_enable(false);
}

CFormDisabler::~CFormDisabler() {
    m_enable(true);
}

}  // namespace zv
