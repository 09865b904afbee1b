#pragma once
#include <QString>
#include <functional>

class QDialog;

namespace zv {
class CDialogBase;
}

namespace zv::test {

// Runs dialog modally and, once its event loop runs, calls script with it. The script is expected to end
// the dialog (by clicking a button or calling EndDialog); a dialog still open afterwards fails the test
// and is closed with -1. Returns what DoModal returned.
int RunModal(CDialogBase& dialog, const std::function<void(CDialogBase&)>& script);

// For a dialog that the code under test opens itself (a folder picker behind a "..." button): call this
// right before the step that opens it; once its event loop runs (the step may run the event loop before it
// opens: the script waits for it), script is called with it. The script is expected to end the dialog; one
// still open afterwards fails the test and is closed with -1.
void WhenModal(const std::function<void(CDialogBase&)>& script);

// Like WhenModal, for a dialog that opens only after the one being driven has closed: waits until the
// modal dialog with that object name runs.
void WhenModalNamed(const QString& name, const std::function<void(CDialogBase&)>& script);

// Clicks the button with that id; fails the test when the dialog has none.
void Click(CDialogBase& dialog, int id);

// For a dialog of Qt's own (font, colour, print, input) that the code under test opens: once a modal
// dialog of that class (e.g. "QFontDialog") runs, script is called with it. The script is expected to end
// it; one still open afterwards fails the test and is rejected.
void WhenQtDialog(const char* className, const std::function<void(QDialog&)>& script);

}  // namespace zv::test
