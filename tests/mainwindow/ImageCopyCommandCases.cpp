/*
 * Plays each case of the image copy command through its dialogs: the rows are marked, handlers for
 * the expected dialogs are set up, the command runs, and what the handlers saw is compared with
 * the case. The handlers write into locals of the loop, which are new for each case, so nothing
 * carries over.
 */
#include "ImageCopyCommandCases.h"

#include <gtest/gtest.h>

#include "CDiaImageCopy.h"
#include "CStringTable.h"
#include "DialogDriver.h"
#include "DlgCDiaBildChangeType.h"
#include "ScriptedServices.h"
#include "WinTypes.h"

namespace zv::test {

void CheckImageCopyCommandCases(const std::vector<CImageCopyCommandCase>& cases, CScriptedMessageBoxes& boxes,
                                const std::function<void(const std::vector<int>&)>& mark,
                                const std::function<void()>& run) {
    for (const CImageCopyCommandCase& c : cases) {
        SCOPED_TRACE(c.what);
        boxes.Clear();
        mark(c.marked);
        bool asked = false;
        std::vector<qint32> handed;
        bool opened = false;
        // Without rows nothing is asked.
        if (c.answer != 0) {
            // Set up before run(), because the command stays inside the modal question until a
            // handler answers it.
            WhenModal([&](CDialogBase& question) {
                asked = true;
                EXPECT_EQ(question.windowTitle(), LoadString(727));
                EXPECT_EQ(question.GetDlgItemText(DlgCDiaBildChangeType::Question), LoadString(728));
                if (!c.pictures.empty()) {
                    // Prepared while the question is still open, since the copy dialog follows
                    // only after its OK. It is left out when the case expects no pictures.
                    WhenModalNamed(QStringLiteral("CDiaImageCopy"), [&](CDialogBase& dialog) {
                        opened = true;
                        handed = static_cast<CDiaImageCopy&>(dialog).GetPictureList();
                        Click(dialog, IDCANCEL);
                    });
                }
                if (c.answer != IDCANCEL) {
                    Click(question, c.answer);
                    Click(question, IDOK);
                } else {
                    Click(question, IDCANCEL);
                }
            });
        }
        run();
        // An answer of 0 set no handler, so asked must have stayed false.
        EXPECT_EQ(asked, c.answer != 0);
        EXPECT_EQ(boxes.Texts(), c.boxes);
        EXPECT_EQ(opened, !c.pictures.empty());
        EXPECT_EQ(std::vector<int>(handed.begin(), handed.end()), c.pictures);
    }
}

}  // namespace zv::test
