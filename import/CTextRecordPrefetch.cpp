/*
 * Passes records from a reader to one consumer through a bounded queue of parts. Read fills parts
 * on the background thread and Deliver queues them, waiting while the queue is full. Next hands
 * out records one by one and takes the lock only when its part is used up.
 */
#include "CTextRecordPrefetch.h"

#include <utility>

#include "CKvImportFilter.h"

namespace zv {

// m_thread is declared last, so the mutex, queue and flags exist before Read starts using them.
CTextRecordPrefetch::CTextRecordPrefetch(CKvImportFilter& reader, bool skipFirst)
    : m_reader(reader), m_skipFirst(skipFirst), m_thread([this] { Read(); }) {}

CTextRecordPrefetch::~CTextRecordPrefetch() {
    Stop();
}

void CTextRecordPrefetch::Stop() {
    {
        const std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_changed.notify_all();
    if (m_thread.joinable()) m_thread.join();
    // Drops the rest of the current part; otherwise Next would still hand out its records after
    // Stop.
    m_taking.clear();
    m_taken = 0;
}

void CTextRecordPrefetch::Read() {
    std::vector<QStringList> part;
    qsizetype partChars = 0;
    int read = CKvImportFilter::kEndOfFile;
    try {
        part.reserve(kPartRecords);
        read = m_reader.First();
        if (read == CKvImportFilter::kOk && m_skipFirst) read = m_reader.Next();
        while (read == CKvImportFilter::kOk) {
            QStringList fields;
            const int count = m_reader.GetFieldCount();
            fields.reserve(count);
            for (int n = 0; n < count; ++n) {
                fields.append(m_reader.GetField(n));
                partChars += fields.constLast().size();
            }
            part.push_back(std::move(fields));
            read = m_reader.Next();
            if ((part.size() == kPartRecords || partChars >= kPartChars) && !Deliver(part, partChars)) return;
        }
    } catch (...) {
        // The records read before come first.
        const std::lock_guard lock(m_mutex);
        m_failure = std::current_exception();
    }
    {
        const std::lock_guard lock(m_mutex);
        if (!part.empty()) {
            m_ready.push_back(std::move(part));
            m_readyPartChars.push_back(partChars);
            m_readyChars += partChars;
        }
        m_result = read;
        m_end = true;
    }
    m_changed.notify_all();
}

bool CTextRecordPrefetch::Deliver(std::vector<QStringList>& part, qsizetype& partChars) {
    // Declared outside the locked block, so the used strings are freed on return, when Next no
    // longer has to wait for the mutex.
    std::vector<std::vector<QStringList>> spent;
    {
        std::unique_lock lock(m_mutex);
        // The sum is checked before the part is added, so it may pass kCharsAhead by one part. An
        // empty queue takes a part of any size; a single huge record therefore cannot block the
        // thread forever.
        m_changed.wait(lock, [this] {
            return m_stop ||
                   (m_ready.size() < kPartsAhead && (m_ready.empty() || m_readyChars < kCharsAhead));
        });
        if (m_stop) return false;
        m_ready.push_back(std::move(part));
        m_readyPartChars.push_back(partChars);
        m_readyChars += partChars;
        spent.swap(m_spent);
    }
    m_changed.notify_all();
    partChars = 0;
    part = {};
    part.reserve(kPartRecords);
    return true;
}

bool CTextRecordPrefetch::Next(QStringList& fields) {
    if (m_taken == m_taking.size()) {
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait(lock, [this] { return m_stop || m_end || !m_ready.empty(); });
            if (m_stop) return false;
            // The end or a failure counts only once the queue is empty, so records read before an
            // exception still reach the consumer first.
            if (m_ready.empty()) {
                if (m_failure) std::rethrow_exception(std::exchange(m_failure, nullptr));
                return false;
            }
            m_spent.push_back(std::move(m_taking));
            m_taking = std::move(m_ready.front());
            m_ready.pop_front();
            m_readyChars -= m_readyPartChars.front();
            m_readyPartChars.pop_front();
        }
        m_changed.notify_all();
        m_taken = 0;
    }
    // The record before goes back with the part, to be freed by the thread that made it.
    fields.swap(m_taking[m_taken++]);
    return true;
}

}  // namespace zv
