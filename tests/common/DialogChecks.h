#pragma once
#include <gtest/gtest.h>

#include "CDialogBase.h"

namespace zv::test {

// Every control of the template lies inside the dialog's client area, so that nothing is cut off.
inline void ExpectControlsInside(const CDialogBase& dialog) {
    // On a dialog larger than the screen the controls lie on the scrolled content.
    const QRect client = dialog.ContentHost()->rect();
    for (const CControlTemplate& c : dialog.Template().controls) {
        if (c.id == -1) continue;
        const QWidget* widget = dialog.GetDlgItem(c.id);
        ASSERT_NE(widget, nullptr) << c.id;
        EXPECT_TRUE(client.contains(widget->geometry()))
            << dialog.objectName().toStdString() << " control " << c.id;
    }
}

}  // namespace zv::test
