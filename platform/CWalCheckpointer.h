#pragma once
#include <QString>
#include <condition_variable>
#include <mutex>
#include <stop_token>
#include <thread>

struct sqlite3;

namespace zv {

// Copies the write-ahead log of a database into its file from a thread of its own, over a connection of
// its own, so that a commit on the hooked connection no longer waits for that copy (a large delete's log
// took over a second to copy on the window's thread). The connection is opened for each checkpoint and
// closed after it: an idle second connection would keep the file from leaving the log mode. A checkpoint
// never blocks a writer; it copies what no reader still needs.
class CWalCheckpointer {
  public:
    // Checkpoints the database at path once a commit leaves pages or more in its log.
    explicit CWalCheckpointer(QString path, int pages = 1000);
    // Waits for a running checkpoint; one only asked for is left to the next connection or the close.
    ~CWalCheckpointer();
    CWalCheckpointer(const CWalCheckpointer&) = delete;
    CWalCheckpointer& operator=(const CWalCheckpointer&) = delete;

    // Turns the automatic checkpoint of db (a connection to the file at path) off; its commits ask this
    // one instead. Other databases attached to db are checkpointed as before, on db's own thread.
    void Hook(sqlite3* db);
    // Waits until every checkpoint asked for has run; the log frames that the last one left uncopied
    // (readers that still needed them), or -1 when it could not run.
    int WaitIdle();

  private:
    static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
    void Ask();
    void Run(const std::stop_token& stop);
    int CheckpointOnce() const;

    const QString m_path;
    const int m_pages;
    std::mutex m_mutex;
    std::condition_variable_any m_changed;
    bool m_asked = false;
    bool m_running = false;
    // Set when the own connection could not be opened: commits then checkpoint on their own thread.
    bool m_failed = false;
    int m_leftFrames = 0;
    // Last, so that it is stopped and joined before the members it uses go.
    std::jthread m_thread;
};

}  // namespace zv
