/*
 * Goes through the checked files in list order, derives their numbers as the import does and
 * compares them with the archive and with the numbers before them.
 */
#include "ImportNumberCheck.h"

#include <QSet>

#include "COpImageImport.h"
#include "CRecBild.h"

namespace zv {

CNumberProblems FindNumberProblems(const CImageImportInput& input, const QString& databasePath) {
    CNumberProblems problems;
    if (input.numbering != CImageImportInput::kFromFileName) return problems;
    CRecBild pictures(databasePath);
    pictures.Open();
    // For an empty table the seek is left out, and only clashes within the list remain.
    const bool empty = pictures.IsTableEmpty();
    // Numbers compare without regard to letter case, as the archive's index does.
    QSet<QString> taken;
    for (const CImportFile& file : input.files) {
        if (!file.checked) continue;
        const QString number = COpImageImport::NumberFromFileName(file.name);
        if (number.isEmpty()) continue;
        const QString folded = number.toCaseFolded();
        const bool clashes = taken.contains(folded) || (!empty && pictures.SeekNummer(number));
        // Entered even when it clashes, though a file counts once: of the numbers "A1", "a1" and
        // "A1", none in the archive, the second and third are counted.
        taken.insert(folded);
        if (!clashes && !COpImageImport::IsNumberCut(file.name)) continue;
        if (problems.files++ == 0) {
            problems.firstFile = file.name;
            problems.firstNumber = number;
        }
    }
    return problems;
}

}  // namespace zv
