#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace zv {
class CKvImportOption;
}

namespace zv::test {

class CScriptedMessageBoxes;

// One run of "Bilddaten in Textdatei..." from a window: the rows marked first, the scope chosen, the boxes
// shown and the file written (empty: none).
struct CTextExportCase {
    const char* what;
    int scope;  // DlgCDiaExportType::Marked or ::All
    std::vector<int> marked;
    QStringList boxes;
    QByteArray written;
};

// Export settings that write the number column of each picture to target, one line each, no name line.
void SetNumberExport(CKvImportOption& settings, const QString& target, int qualifier);

// Runs each case: mark sets the window's marked rows, run starts the command; the scope question is answered
// and the wizard, when it opens, taken through its pages with the settings it shows.
void CheckTextExportCases(const std::vector<CTextExportCase>& cases, const QString& target,
                          CScriptedMessageBoxes& boxes,
                          const std::function<void(const std::vector<int>&)>& mark,
                          const std::function<void()>& run);

}  // namespace zv::test
