#pragma once
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace zv {

class CKvImportFilter;

// Reads the records of an open reader on a thread of its own, a bounded number ahead of the one consumer,
// so that splitting and decoding the file runs beside the work on each record. Stop (or the destructor)
// ends the thread; the reader is then the caller's again.
class CTextRecordPrefetch {
  public:
    // From the reader's first record on; with skipFirst (a name line) from its second.
    CTextRecordPrefetch(CKvImportFilter& reader, bool skipFirst);
    ~CTextRecordPrefetch();
    CTextRecordPrefetch(const CTextRecordPrefetch&) = delete;
    CTextRecordPrefetch& operator=(const CTextRecordPrefetch&) = delete;

    // The next record's fields; false after the last one and after Stop. What the reading thread threw
    // is thrown here. Next and Stop are called on one thread.
    bool Next(QStringList& fields);
    void Stop();
    // After Next gave false without Stop: the reader's last result (kEndOfFile when it read to the end).
    int Result() const { return m_result; }

    // Records handed over at once, and how many such parts may wait; a part is handed over early when
    // its texts reach kPartChars, and no more wait than kCharsAhead characters (records may be long).
    static constexpr size_t kPartRecords = 64;
    static constexpr size_t kPartsAhead = 16;
    static constexpr qsizetype kPartChars = qsizetype{1} << 18;
    static constexpr qsizetype kCharsAhead = qsizetype{1} << 22;

  private:
    void Read();
    // Hands a part over; false when stopped.
    bool Deliver(std::vector<QStringList>& part, qsizetype& partChars);

    CKvImportFilter& m_reader;
    bool m_skipFirst;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::deque<std::vector<QStringList>> m_ready;
    // The characters of each part waiting, and their sum.
    std::deque<qsizetype> m_readyPartChars;
    qsizetype m_readyChars = 0;
    int m_result = 0;
    bool m_end = false;
    bool m_stop = false;
    std::exception_ptr m_failure;
    // Parts taken, with the records handed over before: the reading thread frees them, so that its
    // strings go back to its own heap and not at the cost of the one taking them.
    std::vector<std::vector<QStringList>> m_spent;
    // The part being taken.
    std::vector<QStringList> m_taking;
    size_t m_taken = 0;
    std::thread m_thread;
};

}  // namespace zv
