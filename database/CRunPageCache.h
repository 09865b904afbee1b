#pragma once

namespace zv {

class CSqliteDatabase;

// A larger page cache for a connection while a run that reads or writes a large part of the archive
// lasts, the size it had before afterwards: the pages a run touches again (index pages between two
// commits, picture rows that a later step reads again) stay in memory instead of being written out or
// copied in from the file once more.
class CRunPageCache {
  public:
    explicit CRunPageCache(CSqliteDatabase& db);
    ~CRunPageCache();
    CRunPageCache(const CRunPageCache&) = delete;
    CRunPageCache& operator=(const CRunPageCache&) = delete;

    // The cache's size during the run, in KiB.
    static constexpr int kKiB = 32 * 1024;

  private:
    CSqliteDatabase& m_db;
    int m_before;
};

}  // namespace zv
