#pragma once
#include <QHash>
#include <QString>
#include <vector>

namespace zv {

class CSqliteDatabase;

// The keyword-tree rows in memory, read in one query: what every walk up the tree needs. A node names a
// keyword when its keyword number is above 0.
class CKeywordTreeRows {
  public:
    // Ancestors followed at most by a walk up: a deeper or cyclic chain of stored parents ends there.
    static constexpr int kMaxAncestors = 19;

    struct Row {
        qint32 nr = 0;
        qint32 parent = 0;
        int level = 0;
        qint32 sort = 0;
        qint32 keyword = -1;
    };

    explicit CKeywordTreeRows(CSqliteDatabase& db);

    bool IsEmpty() const { return m_rows.empty(); }
    int Count() const { return int(m_rows.size()); }
    const Row* Find(qint32 nr) const;
    // The node and then its ancestors, nearest first. Stops at a parent of 0 or below, a missing row, a
    // row seen before, or after kMaxAncestors ancestors. Empty when the node has no row.
    std::vector<qint32> PathUp(qint32 nr) const;
    // The keywords named along PathUp, nearest first (each once).
    std::vector<qint32> PathKeywords(qint32 nr) const;
    // The node numbers in stored order ("KeySort"), and deepest level first ("KeyLevel" backwards).
    std::vector<qint32> InSortOrder() const;
    std::vector<qint32> DeepestFirst() const;
    // Notes that the node became a text node.
    void MakeTextNode(qint32 nr);

  private:
    std::vector<Row> m_rows;
    QHash<qint32, int> m_index;
};

}  // namespace zv
