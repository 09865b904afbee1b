#pragma once
#include <functional>

namespace zv {
class CDialogBase;
}

namespace zv::test {

// Runs dialog modally and, once its event loop runs, calls script with it. The script is expected to end
// the dialog (by clicking a button or calling EndDialog); a dialog still open afterwards fails the test
// and is closed with -1. Returns what DoModal returned.
int RunModal(CDialogBase& dialog, const std::function<void(CDialogBase&)>& script);

}  // namespace zv::test
