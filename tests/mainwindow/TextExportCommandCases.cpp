/*
 * Runs the text export command through a table of cases and compares message boxes and written
 * file with what each case expects. SetNumberExport prepares the settings, which the wizard then
 * takes over unchanged as CheckTextExportCases only clicks through its pages.
 */
#include "TextExportCommandCases.h"

#include <gtest/gtest.h>

#include <QFile>

#include "CDialogBase.h"
#include "CKvImportOption.h"
#include "CWizardFrame.h"
#include "DialogDriver.h"
#include "ScriptedServices.h"
#include "TestFiles.h"
#include "WinTypes.h"

namespace zv::test {

void SetNumberExport(CKvImportOption& settings, const QString& target, int qualifier) {
    settings.SetFilename(target);
    settings.SetDelimField(CKvImportOption::kDelimSemicolon);
    settings.SetDelimKey(CKvImportOption::kDelimComma);
    settings.SetTextDetect(qualifier);
    settings.SetFirstLineName(0);
    // Cleared first, so that no column from earlier settings is exported beside the number.
    settings.GetAccessTable()->Clear();
    settings.GetAccessTable()->SetAt(0, 1, 1);  // Nummer
}

void CheckTextExportCases(const std::vector<CTextExportCase>& cases, const QString& target,
                          CScriptedMessageBoxes& boxes,
                          const std::function<void(const std::vector<int>&)>& mark,
                          const std::function<void()>& run) {
    for (const CTextExportCase& c : cases) {
        // A file left by the previous case would make the existence check below meaningless.
        QFile::remove(target);
        boxes.Clear();
        mark(c.marked);
        WhenModal([&](CDialogBase& question) {
            // The wizard is awaited only when a file is expected, and this is set up before the OK
            // click that leads to it.
            if (!c.written.isEmpty()) {
                WhenModalNamed(QStringLiteral("CDiaExport"), [](CDialogBase& wizard) {
                    for (int i = 0; i < 4; ++i) Click(wizard, CWizardFrame::kNextButton);
                });
            }
            Click(question, c.scope);
            Click(question, IDOK);
        });
        run();
        EXPECT_EQ(boxes.Texts(), c.boxes) << c.what;
        EXPECT_EQ(QFile::exists(target), !c.written.isEmpty()) << c.what;
        if (!c.written.isEmpty()) {
            EXPECT_EQ(ReadFile(target), c.written) << c.what;
        }
    }
}

}  // namespace zv::test
