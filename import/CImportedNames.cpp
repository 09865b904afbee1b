/*
 * Answers whether a file name is known, by binary search in a case-folded list. Load replaces the
 * list and Add extends it; both must leave it sorted, or Contains would miss names.
 */
#include "CImportedNames.h"

#include <algorithm>

#include "CConnectionRegistry.h"
#include "CSqliteDatabase.h"
#include "CSqliteStatement.h"

namespace zv {

void CImportedNames::Load(const QString& databasePath) {
    m_names.clear();
    const auto db = CConnectionRegistry::ForPath(databasePath);
    CSqliteStatement files =
        db->Prepare(QStringLiteral("SELECT BI_DigiFilePict FROM Tbl_Bild WHERE BI_DigiFilePict <> ''"));
    while (files.Step()) {
        const QString path = files.ColumnText(0);
        // Stored paths from the earlier system hold "\".
        const qsizetype cut = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
        // For "D:\Pics\A.JPG" the cut is 7 and "a.jpg" is kept; without a separator it is -1 and
        // the whole text stays.
        m_names << path.mid(cut + 1).toCaseFolded();
    }
    std::sort(m_names.begin(), m_names.end());
}

void CImportedNames::Add(const QStringList& names) {
    // Repeated names are kept, so Count includes them.
    for (const QString& name : names) m_names << name.toCaseFolded();
    std::sort(m_names.begin(), m_names.end());
}

bool CImportedNames::Contains(const QString& fileName) const {
    return std::binary_search(m_names.cbegin(), m_names.cend(), fileName.toCaseFolded());
}

}  // namespace zv
