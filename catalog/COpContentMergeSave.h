#pragma once
#include <QString>
#include <optional>
#include <vector>

namespace zv {

class CDiaStatus1;
class CSqliteDatabase;

// An entry of a tree as the merge dialog shows it: its label, its row number (-1 for a copied entry that
// has no row yet) and its entries.
struct CMergeNode {
    QString label;
    qint32 nr = -1;
    std::vector<CMergeNode> children;
};

// Writes the trees of the keyword-tree / content-tree merge in one transaction: both or neither. The
// keyword tree keeps the rows of the entries it still shows (new entries get the next numbers), deletes
// the others with their picture-node links and, when entries were deleted, derives the picture keywords
// again. The content tree of the folder is written anew in pre-order with new numbers and sort
// positions 1, 2, 3... An entry whose label is a keyword's name names that keyword; others are text
// entries.
class COpContentMergeSave {
  public:
    explicit COpContentMergeSave(const QString& databasePath);

    // The keyword tree's entries below the root; entriesDeleted when the user deleted some.
    void SetKeywordTree(std::vector<CMergeNode> entries, bool entriesDeleted);
    // The content tree's entries below the root, for the folder.
    void SetContentTree(qint32 folder, std::vector<CMergeNode> entries);
    // Writes what was set; the progress window (may be null) follows the derivation.
    void Run(CDiaStatus1* progress);

  private:
    void SaveKeywordTree(CSqliteDatabase& db, CDiaStatus1* progress);
    void SaveContentTree(CSqliteDatabase& db);

    QString m_databasePath;
    std::optional<std::vector<CMergeNode>> m_keywordTree;
    bool m_keywordEntriesDeleted = false;
    std::optional<std::vector<CMergeNode>> m_contentTree;
    qint32 m_folder = -1;
};

}  // namespace zv
