#pragma once
#include <QStringList>
#include <functional>
#include <vector>

namespace zv::test {

class CScriptedMessageBoxes;

// One run of "Bilddateien kopieren..." from a window: the rows marked first, the answer to the marked-or-all
// question (DlgCDiaBildChangeType::RadioMarked, ::RadioAll, IDCANCEL, or 0 when none is asked), the boxes
// shown and the record numbers the copy dialog got (empty: it did not open).
struct CImageCopyCommandCase {
    const char* what;
    int answer;
    std::vector<int> marked;
    QStringList boxes;
    std::vector<int> pictures;
};

// Runs each case: mark sets the window's marked rows, run starts the command. The question is checked to
// be the image copy's; the copy dialog, when it opens, is closed without copying.
void CheckImageCopyCommandCases(const std::vector<CImageCopyCommandCase>& cases, CScriptedMessageBoxes& boxes,
                                const std::function<void(const std::vector<int>&)>& mark,
                                const std::function<void()>& run);

}  // namespace zv::test
