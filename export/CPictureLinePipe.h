#pragma once
#include <QString>
#include <QStringList>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "CRecBild.h"

namespace zv {

// Pictures read on the caller's thread and turned into lines on a thread of their own: reading a row and
// its links and formatting its values take about as long each. The caller reads each picture into a free
// row of a small pool and hands it over; the line thread formats and writes it and frees the row. Lines
// are written in the order handed over.
class CPictureLinePipe {
  public:
    // Runs on the line thread, once per picture handed over, in order: the row and its keyword names.
    using WriteLine = std::function<void(const CRecBild& row, const QStringList& keywords)>;

    CPictureLinePipe(const QString& databasePath, WriteLine writeLine);
    // Stops the line thread; lines not written yet are dropped.
    ~CPictureLinePipe();
    CPictureLinePipe(const CPictureLinePipe&) = delete;
    CPictureLinePipe& operator=(const CPictureLinePipe&) = delete;

    // A row to read the next picture into; waits while the line thread holds every row.
    CRecBild& Take();
    // Hands the row from Take over with the picture's keyword names.
    void Hand(CRecBild& row, QStringList keywords);
    // Gives the row from Take back unused.
    void GiveBack(CRecBild& row);
    // Waits until every line handed over is written; raises what the line thread raised.
    void Finish();

  private:
    struct CJob {
        CRecBild* row;
        QStringList keywords;
    };

    void Run();
    void Stop();

    WriteLine m_writeLine;
    std::vector<std::unique_ptr<CRecBild>> m_rows;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<CRecBild*> m_free;
    std::deque<CJob> m_jobs;
    bool m_stop = false;
    bool m_busy = false;  // the line thread is writing a line
    std::exception_ptr m_failure;
    std::thread m_thread;
};

}  // namespace zv
