#include "CWalCheckpointer.h"

#include <sqlite3.h>

#include <cstring>
#include <utility>

namespace zv {

CWalCheckpointer::CWalCheckpointer(QString path, int pages) : m_path(std::move(path)), m_pages(pages) {}

CWalCheckpointer::~CWalCheckpointer() {
    if (m_thread.joinable()) {
        m_thread.request_stop();
        m_thread.join();
    }
}

void CWalCheckpointer::Hook(sqlite3* db) {
    sqlite3_wal_hook(db, &CWalCheckpointer::OnCommit, this);
}

int CWalCheckpointer::OnCommit(void* self, sqlite3* db, const char* name, int pages) {
    auto* checkpointer = static_cast<CWalCheckpointer*>(self);
    if (pages < checkpointer->m_pages) return SQLITE_OK;
    bool here = std::strcmp(name, "main") != 0;
    if (!here) {
        const std::scoped_lock lock(checkpointer->m_mutex);
        here = checkpointer->m_failed;
    }
    if (here) {
        // What the automatic checkpoint would have done; its failure is no failure of the commit.
        sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    } else {
        checkpointer->Ask();
    }
    return SQLITE_OK;
}

void CWalCheckpointer::Ask() {
    const std::scoped_lock lock(m_mutex);
    m_asked = true;
    // Most connections never fill their log: the thread starts with the first checkpoint.
    if (!m_thread.joinable()) m_thread = std::jthread([this](const std::stop_token& stop) { Run(stop); });
    m_changed.notify_all();
}

int CWalCheckpointer::WaitIdle() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return !m_asked && !m_running; });
    return m_failed ? -1 : m_leftFrames;
}

void CWalCheckpointer::Run(const std::stop_token& stop) {
    std::unique_lock lock(m_mutex);
    while (m_changed.wait(lock, stop, [this] { return m_asked; }) && !stop.stop_requested()) {
        m_asked = false;
        m_running = true;
        lock.unlock();
        const int left = CheckpointOnce();
        lock.lock();
        m_running = false;
        if (left < 0) {
            m_failed = true;
        } else {
            m_leftFrames = left;
        }
        m_changed.notify_all();
    }
}

int CWalCheckpointer::CheckpointOnce() const {
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(m_path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    int logFrames = 0;
    int copiedFrames = 0;
    // A connection finds the log only with its first read; a checkpoint before it copies nothing.
    if (rc == SQLITE_OK) rc = sqlite3_exec(db, "PRAGMA schema_version", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK) {
        rc = sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_PASSIVE, &logFrames, &copiedFrames);
        // Another checkpoint running is no failure: it copies the same log.
        if (rc == SQLITE_BUSY) rc = SQLITE_OK;
    }
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) return -1;
    return logFrames > copiedFrames ? logFrames - copiedFrames : 0;
}

}  // namespace zv
