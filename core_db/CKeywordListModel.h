#pragma once
#include <QAbstractListModel>
#include <QString>
#include <utility>
#include <vector>

namespace zv {

// The entries of a keyword list as a model: names shown, the keyword number (ST_Nummer) as item data
// (Qt::UserRole). Filling it costs one reset, however many keywords the archive has, where a list widget
// makes an item per entry.
class CKeywordListModel : public QAbstractListModel {
    Q_OBJECT
  public:
    using Keyword = std::pair<QString, int>;  // name, number

    explicit CKeywordListModel(QObject* parent = nullptr);

    // Replaces all entries, in the order given.
    void Assign(std::vector<Keyword> keywords);
    const Keyword& At(int row) const { return m_keywords[static_cast<size_t>(row)]; }
    int Count() const { return static_cast<int>(m_keywords.size()); }
    // The first row whose name equals name; -1 when none.
    int FindName(const QString& name, Qt::CaseSensitivity cs) const;
    // Inserts after every entry that does not sort after the name, without regard to letter case; its row.
    int InsertSorted(const QString& name, int number);
    void RemoveAt(int row);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

  private:
    std::vector<Keyword> m_keywords;
};

}  // namespace zv
