#pragma once
#include <QString>
#include <atomic>
#include <exception>
#include <functional>
#include <latch>
#include <memory>
#include <thread>
#include <vector>

namespace zv {

class CSqliteDatabase;
class CSqliteStatement;

// The pictures a search finds, in the order of the list, read on a thread of its own so that the window
// never waits for the engine: first the found record numbers apart from their order (by ranges of record
// numbers when the engine has to test every row, one pass over the table in its own order; else by one
// statement), then the order walked keeping them, or a few found sorted by themselves. Given a second
// connection, a helper thread reads on it: its share of the ranges, then the walk of the order; with one
// statement, the walk while the filter is still read, as soon as more than a few are found. The caller's
// read transactions on the connections span the whole reading and
// see one state of the archive; the caller leaves the connections alone until the reading has ended or
// been stopped.
class CPictureFilter {
  public:
    // filterSql selects the record numbers (first column, named BI_Nr) of the pictures searched for; orderBy
    // is the order over Tbl_Bild they are listed in; orderDb, when given, walks the order. inRanges asks for
    // the reading by ranges, which a filter gets when its range can join its own condition (a plain
    // SELECT ... FROM ... WHERE ...); any other is read once. Engine errors of the preparation raise
    // CDbException.
    CPictureFilter(CSqliteDatabase& db, const QString& filterSql, bool inRanges, const QString& orderBy,
                   CSqliteDatabase* orderDb = nullptr);
    // Stops a running reading and waits for its thread.
    ~CPictureFilter();
    CPictureFilter(const CPictureFilter&) = delete;
    CPictureFilter& operator=(const CPictureFilter&) = delete;

    // Starts the reading; ended is called on the reading's thread once it is over.
    void Start(std::function<void()> ended);
    bool HasEnded() const { return m_ended.load(); }
    // Waits for the end of the reading and gives the record numbers found, in the order, each once. An
    // engine error of the reading raises its CDbException here.
    std::vector<qint32> TakeRows();

  private:
    void Read();
    void ReadFound();
    void ReadOrder();
    // Reads ranges not taken yet with statement until none is left or the reading stops.
    void ReadRanges(CSqliteStatement& statement, std::vector<qint32>& found);
    // The helper's work by ranges: its share of them, then the walk when more than a few are found.
    void HelpByRanges();
    // The statement giving every record number in the order.
    QString WalkSql() const;
    // Starts the helper's walk of the whole order, once.
    void StartWalk();
    void Walk();
    void KeepFoundOnce();
    bool Contains(qint32 number) const;

    CSqliteDatabase& m_db;
    std::unique_ptr<CSqliteStatement> m_statement;
    bool m_inRanges = false;
    QString m_orderBy;
    qint64 m_first = 0;
    qint64 m_last = -1;
    std::vector<qint32> m_found;  // ascending once the filter is read
    // One bit per record number from m_base on, when the numbers lie close enough for it.
    std::vector<bool> m_bits;
    qint32 m_base = 0;
    std::vector<qint32> m_rows;
    // The next range to read, and the pictures found so far by either thread.
    std::atomic<qint64> m_nextRange{0};
    std::atomic<size_t> m_foundCount{0};
    // The helper on the second connection: its ranges' statement and found numbers (taken once its
    // ranges are read), then the walk.
    CSqliteDatabase* m_orderDb;
    std::unique_ptr<CSqliteStatement> m_helperStatement;
    std::vector<qint32> m_helperFound;
    std::latch m_helperRangesRead{1};
    std::unique_ptr<CSqliteStatement> m_walkStatement;
    bool m_orderWalked = false;
    std::vector<qint32> m_walked;  // every record number in the order
    std::exception_ptr m_helperError;
    std::atomic<bool> m_helperEnded{false};
    std::thread m_helperThread;
    std::exception_ptr m_error;
    std::function<void()> m_endedCall;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_ended{false};
    std::thread m_thread;
};

}  // namespace zv
