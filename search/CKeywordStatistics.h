#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace zv {

// Lines of the overview: the record counts of seven tables ("Bilder\t12", ...), in the table order.
QStringList StatisticsOverviewLines(const QString& databasePath);

// Pictures that carry every keyword of the list (distinct numbers); every picture for an empty list.
// One query, led by the link index of the first keyword.
qint64 CountPicturesWithKeywords(const QString& databasePath, const std::vector<int>& keywords);

// Every keyword with the number of pictures linked to it, sortable by name or count in either direction.
class CKeywordStatistics {
  public:
    struct Row {
        int number;
        QString name;
        qint64 count;
    };
    enum class Key { Name, Count };

    // Reads every keyword, sorted by name, ascending.
    void Load(const QString& databasePath);
    // A click on column 0 (name) or 1 (count): ascending by that key, or reversed when the list is already
    // sorted by it. Rows with equal keys all stay. Other columns change nothing.
    void SortByColumn(int column);
    void Remove(int number);

    const std::vector<Row>& Rows() const { return m_rows; }
    Key SortKey() const { return m_key; }
    bool Ascending() const { return m_ascending; }

  private:
    void Sort();

    std::vector<Row> m_rows;
    Key m_key = Key::Name;
    bool m_ascending = true;
};

}  // namespace zv
