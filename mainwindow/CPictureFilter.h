#pragma once
#include <QString>
#include <memory>
#include <vector>

namespace zv {

class CSqliteDatabase;
class CSqliteStatement;

// The record numbers a search finds, read apart from their order: by ranges of record numbers when the
// engine has to test every row (one pass over the table in its own order, each range a few milliseconds),
// else by one statement stepped on. Read in parts with a time budget, so that the event loop turns between
// them; the caller holds one read transaction over the whole reading.
class CPictureFilter {
  public:
    // filterSql selects the record numbers (first column, named BI_Nr) of the pictures searched for.
    // Engine errors raise CDbException.
    CPictureFilter(CSqliteDatabase& db, const QString& filterSql, bool inRanges);
    ~CPictureFilter();
    CPictureFilter(const CPictureFilter&) = delete;
    CPictureFilter& operator=(const CPictureFilter&) = delete;

    // Reads on until the end or until budget nanoseconds are used up (0: to the end); true at the end.
    bool ReadOn(qint64 budget);
    bool IsRead() const { return m_read; }
    // The record numbers found, ascending, each once; complete when read.
    const std::vector<qint32>& Numbers() const { return m_numbers; }
    bool Contains(qint32 number) const;

  private:
    void Finish();

    std::unique_ptr<CSqliteStatement> m_statement;
    bool m_inRanges;
    qint64 m_next = 0;  // the first record number of the next range
    qint64 m_last = -1;
    bool m_read = false;
    std::vector<qint32> m_numbers;
    // One bit per record number from m_base on, when the numbers lie close enough for it.
    std::vector<bool> m_bits;
    qint32 m_base = 0;
};

}  // namespace zv
