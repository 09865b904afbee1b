#pragma once
#include <QString>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace zv {

class CDiaStatus1;
class CRecKeywordTree;
class CSqliteDatabase;

// The keyword tree as the tree controls show it (root "Inhalt" with item data 0, every other entry
// carrying its KT_Nr) and the two link tables that place pictures in it. Picture-node links give each
// picture the keywords of its nodes and their ancestors as derived (type 1) picture-keyword links.
// Operations that write many rows run in one transaction: all or nothing. A progress window may be null.
class CDataKeywordTree {
  public:
    // Deepest level an entry may have: the walks up the tree follow no more ancestors.
    static constexpr int kMaxLevel = 19;

    // The questions of InsertNode; each answers nothing on Cancel.
    struct CInsertDialogs {
        std::function<std::optional<int>()> askKind;  // 0 keyword, 1 text
        std::function<std::optional<std::pair<qint32, QString>>()> askKeyword;
        std::function<std::optional<QString>()> askText;
        // Told that the entry would lie below kMaxLevel.
        std::function<void()> tooDeep;
    };

    virtual ~CDataKeywordTree() = default;

    // Empties the tree and shows the keyword tree (the loading rule of CCtrlLoad::FillKeywordTree).
    static void LoadTree(QTreeWidget* tree, const QString& databasePath, CDiaStatus1* progress);
    // Adds an entry under the selected one, asking for it; true when one was added.
    static bool InsertNode(QTreeWidget* tree, const QString& databasePath, const CInsertDialogs& dialogs);
    // Deletes the selected entry with its subtree, their rows and their picture-node links, and derives
    // the picture keywords again; false when nothing was selected.
    static bool DeleteSelectedNode(QTreeWidget* tree, const QString& databasePath);
    // Rewrites sort position (counter + 1), label and level (depth) of the item's row and its subtree;
    // with writeParent also the parent (the parent item's data).
    static void Renumber(CRecKeywordTree& rs, QTreeWidgetItem* item, int depth, int& counter,
                         bool writeParent = false, const std::function<void()>& perItem = {});
    // Makes the picture's node links those of the given entries (those that are gone are skipped) and
    // derives its keywords, inside the caller's transaction.
    static void SetPictureNodes(CSqliteDatabase& db, qint32 picture, const std::vector<qint32>& nodes);
    // Adds the links of the checked entries the picture lacks, with their keywords.
    static void AddPictureNodeLinks(QTreeWidget* tree, const QString& databasePath, qint32 picture);
    // Deletes the picture's links of the checked entries; removed becomes 1 when one was deleted.
    static void RemovePictureNodeLinks(QTreeWidget* tree, const QString& databasePath, qint32 picture,
                                       int& removed);

    // Rewrites every derived picture-keyword link. A node whose keyword is gone becomes a text node.
    static void RebuildDerivedKeywordLinks(const QString& databasePath, CDiaStatus1* progress);
    // Build step 1: pictures linked to a node's keyword are placed at the node.
    static void BuildTreeLinks(const QString& databasePath, CDiaStatus1* progress);
    // Build step 2: keeps the deepest links of each branch whose keyword path the picture carries.
    static void PruneTreeLinks(const QString& databasePath, CDiaStatus1* progress);
    // The whole build: steps 1 and 2, then the derivation, in one transaction, so that a run killed or
    // failing midway leaves every link as it was.
    static void BuildAndDeriveTreeLinks(const QString& databasePath, CDiaStatus1* progress);
    // Turns every picture-node link back into direct keyword links.
    static void DissolveTreeLinks(const QString& databasePath, CDiaStatus1* progress);

    // The derivation inside the caller's transaction.
    static void DeriveKeywordLinks(CSqliteDatabase& db, CDiaStatus1* progress);
};

}  // namespace zv
