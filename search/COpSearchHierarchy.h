#pragma once
#include <QString>
#include <vector>

namespace zv {

// The hierarchical search: every picture that carries all keywords on the path from one keyword-tree
// node up to the root. Builds a SELECT over Tbl_Bild with "%s" for the column list; set up, run once.
class COpSearchHierarchy {
  public:
    // Keywords taken at most: the node's own and those of its nearest keyword ancestors.
    static constexpr int kMaxKeywords = 20;

    explicit COpSearchHierarchy(const QString& databasePath);
    virtual ~COpSearchHierarchy() = default;

    void SetNode(qint32 node) { m_node = node; }
    // Replaces sql by the statement; all pictures when the path holds no keyword node.
    void BuildSql(QString& sql) const;

    // The keywords (KT_NrStichwort > 0) of the node and its ancestors, nearest first. The walk goes at
    // most as many steps up as the tree has levels, so a cycle in the rows ends it.
    std::vector<qint32> PathKeywords() const;
    static QString Statement(const std::vector<qint32>& keywords);

  private:
    QString m_databasePath;
    qint32 m_node = -1;
};

}  // namespace zv
