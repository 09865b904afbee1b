#pragma once
#include <QByteArray>
#include <QString>
#include <vector>

struct sqlite3;
struct sqlite3_context;

namespace zv {

class CSqliteStatement;

// Rows of values held for one statement that reads them as a table: "INSERT INTO t (a, b) SELECT c0, c1
// FROM zv_rows(?1)" with the buffer bound by Bind. Many rows in one statement keep the target's cursors
// open between them and need no parameter binding per value, which a statement run per row costs.
// Values are added row by row, column by column; texts are held as UTF-8.
class CSqliteRowBuffer {
  public:
    // The most columns a row may have.
    static constexpr int kMaxColumns = 128;

    explicit CSqliteRowBuffer(int columns);

    // Registers the table function zv_rows on a connection (once per connection).
    static void Register(sqlite3* db);

    int ColumnCount() const { return m_columns; }
    int RowCount() const { return static_cast<int>(m_cells.size() / static_cast<size_t>(m_columns)); }
    bool IsEmpty() const { return m_cells.empty(); }
    void Clear();

    // Appends the next value of the row being filled; after ColumnCount values the next row begins.
    void AddInt(qint64 value);
    void AddDouble(double value);
    void AddText(const QString& value);
    void AddBlob(const QByteArray& value);

    // Hands the buffer to parameter index of a statement reading zv_rows; the buffer must stay unchanged
    // until the statement has run.
    void Bind(CSqliteStatement& statement, int index) const;

    // The select list "c0, c1, ..." of the buffer's columns.
    QString SelectList() const;

    // Gives cell (row, column) as the result of a table function's column.
    void Result(sqlite3_context* context, int row, int column) const;

  private:
    enum class EKind : unsigned char { Int, Double, Text, Blob };
    struct CCell {
        EKind kind;
        qint64 number;  // the integer, the double's bits, or the bytes' offset
        int length = 0;
    };

    int m_columns;
    std::vector<CCell> m_cells;
    QByteArray m_bytes;
};

}  // namespace zv
