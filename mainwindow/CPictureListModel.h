#pragma once
#include <QAbstractTableModel>
#include <QHash>
#include <QList>
#include <QSet>
#include <QStringList>
#include <QTimer>
#include <array>
#include <future>
#include <memory>
#include <vector>

#include "CRowIndex.h"

namespace zv {

class CPictureFilter;
class CSqliteDatabase;
class CSqliteReadScope;
class CSqliteStatement;

// The picture list as a model over the window's query. Running a query reads only the record numbers
// (BI_Nr, the first column of every row): the first rows at once, the rest in slices of a few
// milliseconds from the event loop, so that a list of a million pictures shows its first rows without
// reading the others first and input is never held up for longer than a frame. The cell
// texts are read from Tbl_Bild by record number, row by row, when a view asks for them, and kept by blocks.
// Item data (Qt::UserRole) of every row is its BI_Nr.
class CPictureListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // The cell texts of one row, by column kind 0..7 (number, date, time, place, title, description,
    // additional date text, creation date).
    using RowTexts = std::array<QString, 8>;
    static constexpr int kKindCount = 8;
    static constexpr int kDescriptionKind = 5;

    explicit CPictureListModel(QObject* parent = nullptr);
    ~CPictureListModel() override;

    // The database file the queries run on. The list's own connection is opened beside the caller's
    // work (a window builds its controls meanwhile) and taken up by the first query.
    void SetDatabasePath(const QString& path);
    // The visible columns: their kinds in display order and their header texts. Drops all rows.
    void SetColumns(const std::vector<int>& kinds, const QStringList& headers);
    const std::vector<int>& ColumnKinds() const { return m_kinds; }

    // Drops all rows and runs sql; the first column of its rows is the record number. countSql counts
    // the rows of sql and reversedSql gives them in exactly the opposite order: with both, the last rows
    // can be shown before the rows above them are read. While the archive stays unchanged, a count taken
    // of the same rows before (another sort of them) adds every row at the first slice, the unread ones
    // empty. Engine errors raise CDbException.
    void RunQuery(const QString& sql, const QString& countSql = QString(),
                  const QString& reversedSql = QString());
    // Lists the pictures filterSql finds (their record numbers as its first column, BI_Nr) in the order
    // orderBy gives over Tbl_Bild. The filter is read apart from the order on a thread of its own (in
    // ranges of record numbers when inRanges: for conditions the engine can only test row by row), then the
    // order is walked keeping the found rows; no row is looked up in the sort order. The rows come whole
    // from the event loop once read, so the window paints and answers meanwhile. Engine errors raise
    // CDbException.
    void RunFilteredQuery(const QString& filterSql, bool inRanges, const QString& orderBy);
    // Makes the last rows of a running query known without reading the rows above them, which stay
    // empty until the reading reaches them; reads everything when the query has no count and reversed
    // form.
    void ReadLast();
    // Reads a running query on by up to rows rows; the rest follows from the event loop.
    void ReadOn(int rows);
    // Reads the rest of a running query at once.
    void FetchAll();
    bool IsFetching() const { return m_statement != nullptr || m_filter != nullptr; }
    void Clear();

    // The row's record number; reads a running query on as far as the row when it is not known yet.
    int RecordNumber(int row);
    // The first row holding the record number, -1 when none.
    int FindRow(int recordNumber) const;
    // True when a long list read to its end answers FindRow and FindFirstRowOf from its index of rows.
    bool HasRowIndex() const { return m_rowIndex.IsBuilt(); }
    // The first row whose record number is among numbers; reads a running query on only as far as
    // needed, or with readOn false looks only among the rows known (the last ones read ahead included).
    // -1 when none.
    int FindFirstRowOf(const QSet<qint32>& numbers, bool readOn = true);
    const std::vector<qint32>& RecordNumbers() const { return m_numbers; }
    // A row's text of a column kind (reads the row when needed).
    QString CellText(int row, int kind) const;
    // A read transaction for the texts of the rows a view is about to paint: they are read under one
    // lock. Null without an open connection to the archive.
    std::unique_ptr<CSqliteReadScope> ReadScopeForTexts() const;

    // Appends a row for a record.
    void AppendRow(int recordNumber);
    // Removes the rows (any order; rows out of range are passed over) at once; the rows left keep their
    // order, selection and current row.
    void RemoveRows(std::vector<int> rows);
    // Reads the row's texts again from the table (after the picture was saved or changed elsewhere).
    void RefreshRow(int row);
    // Reads the texts of every row again.
    void RefreshAll();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

  signals:
    // The query has been read to its end (also right away when it was short).
    void FetchFinished();

  private:
    // Cell texts are read by blocks of rows: a jump reads the one or two blocks in view.
    static constexpr int kBlockRows = 32;
    // The first slice and the last rows read ahead: more rows than a window shows.
    static constexpr int kFirstSliceRows = 64;
    static constexpr int kTailRows = 64;
    // A slice read from the event loop stops after this time, so that paints and input go on.
    static constexpr qint64 kSliceNanoseconds = 4000000;
    // The first one reads a few rows: a window just shown paints its first rows before the reading goes on.
    static constexpr int kFirstLoopSliceRows = 256;
    // A few screens of rows: jumps reuse their memory instead of growing the heap by new pages each time.
    static constexpr int kCachedBlocks = 24;
    // Rows added ahead of the reading come as a layout change while the selection spans fewer rows.
    static constexpr int kLayoutSpanRows = 4096;
    // Shorter lists are scanned about as quickly as their index is looked up.
    static constexpr size_t kIndexedRows = 50000;
    // Up to this many found rows come as inserted rows; more as a changed layout (see AppendRows).
    static constexpr size_t kInsertedRows = 4096;

    // A block's rows are read one by one as a view asks for them: a jump paints only part of a block.
    struct Block {
        std::vector<RowTexts> rows;
        quint32 loaded = 0;  // a bit per row read
        quint64 lastUse = 0;
    };
    static_assert(kBlockRows <= 32, "a block's rows have a bit each");

    // Steps the query up to limit rows or until the time budget (nanoseconds, 0 for none) is used up;
    // false when it reached its end (the statement is then closed).
    bool ReadSlice(int limit, qint64 budget = 0);
    void ReadNextSlice();
    // The rows of the running query by its count form; the last count serves again while the archive
    // has not changed.
    qint64 CountRows();
    // True when the last count was taken of the running query's rows as they stand.
    bool IsCounted() const;
    // Adds rows up to count that the reading has not reached yet (record number -1).
    void AddUnreadRows(int count);
    // Adds rows at the end in one change.
    void AppendRows(std::vector<qint32> rows);
    // The filtered reading has ended on its thread: its rows are shown.
    void OnFilterEnded();
    void StopQuery();
    // Indexes the rows of a long list read to its end, unless they are indexed.
    void IndexRows() const;
    // Rows before this one are known; all rows when no rows were added ahead of the reading.
    int KnownRows() const;
    Block& BlockFor(int row) const;
    void LoadRow(int row, RowTexts& texts) const;
    void DropBlockOf(int row);
    QString FormatCell(int kind, const QVariant& value) const;
    // The list's own connection: the one opened aside when it is ready, else one opened now.
    CSqliteDatabase& QueryDatabase();
    // The second one, on which a filtered reading walks the order while the filter is read.
    CSqliteDatabase& OrderDatabase();
    // Finds the query's columns that hold the visible kinds; true when every visible kind has one, so that
    // the first block's texts can be taken from the query itself.
    bool MapResultColumns();

    QString m_path;
    std::vector<int> m_kinds;
    QString m_rowSql;  // the visible columns of one picture; empty when none is visible
    QStringList m_headers;
    std::vector<qint32> m_numbers;
    std::unique_ptr<CSqliteDatabase> m_queryDb;
    std::future<std::unique_ptr<CSqliteDatabase>> m_openingDb;
    std::unique_ptr<CSqliteDatabase> m_orderDb;
    std::future<std::unique_ptr<CSqliteDatabase>> m_openingOrderDb;
    std::unique_ptr<CSqliteStatement> m_statement;
    // A filtered query's reading, and whether the list's connections hold the reading's snapshot.
    std::unique_ptr<CPictureFilter> m_filter;
    bool m_inSnapshot = false;
    QString m_countSql;
    QString m_reversedSql;
    // The archive's data version seen by the running query; -1 before one ran.
    qint64 m_queryVersion = -1;
    struct Count {
        QString sql;
        qint64 version = -1;
        qint64 rows = 0;
    };
    Count m_counted;
    int m_read = 0;        // rows the query has given while rows are added ahead of the reading
    int m_tailStart = -1;  // where the reading ends: the first row added ahead of it; -1 when none
    bool m_lastRowsRead = false;
    std::array<int, kKindCount> m_resultColumn{};  // query column of each kind, -1 when absent
    bool m_captureFirstBlock = false;
    bool m_firstLoopSlice = false;  // the next slice from the event loop is the query's first
    QTimer m_sliceTimer;
    mutable QHash<int, Block> m_blocks;
    mutable CRowIndex m_rowIndex;  // dropped whenever the rows change
    mutable quint64 m_useCounter = 0;
};

}  // namespace zv
