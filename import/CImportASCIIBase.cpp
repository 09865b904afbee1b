/*
 * Feeds a text file line by line to the derived class's ImportLine, between its OpenTables and
 * CloseTables and inside one transaction. Rows are counted in locals that reach the members only
 * after the commit, so a run that fails or is cancelled reports zero for both counts. An early
 * return closes the tables first and then leaves the transaction uncommitted.
 */
#include "CImportASCIIBase.h"

#include <QFileInfo>

#include "CConnectionRegistry.h"
#include "CFileSDF.h"
#include "COpCheckMessageQueue.h"
#include "CSqliteDatabase.h"

namespace zv {

namespace {

// Closes the tables however the run ends, before its transaction does.
class CTablesOpen {
  public:
    CTablesOpen(const std::function<void()>& open, std::function<void()> close) : m_close(std::move(close)) {
        open();
    }
    ~CTablesOpen() { m_close(); }
    CTablesOpen(const CTablesOpen&) = delete;
    CTablesOpen& operator=(const CTablesOpen&) = delete;

  private:
    std::function<void()> m_close;
};

}  // namespace

int CImportASCIIBase::Import(const QString& path, const QString& separator, bool overwrite) {
    m_added = m_changed = 0;
    const QFileInfo info(path);
    if (!info.isFile()) return kCannotOpen;
    if (info.size() > kMaxFileSize) return kTooLarge;
    CFileSDF file;
    if (!file.OpenRead(path)) return kCannotOpen;
    const char16_t first = separator.isEmpty() ? u'#' : separator.at(0).unicode();
    // Tested as a 16-bit character before narrowing, so a NUL or a character from 0x80 up becomes
    // '#'.
    file.SetSeparator(first > 0 && first < 0x80 ? static_cast<char>(first) : '#');

    const auto db = CConnectionRegistry::ForPath(m_databasePath);
    CSqliteTransaction transaction(*db);
    const CWriteRunScope pumping;  // the progress may pump while the transaction is open
    int added = 0;
    int changed = 0;
    {
        const CTablesOpen tables([this] { OpenTables(); }, [this] { CloseTables(); });
        for (int lines = 1; file.ReadLine(); ++lines) {
            if (lines % 50 == 0 && m_progress && !m_progress(lines / 50 % 100)) return kCancelled;
            switch (ImportLine(file, overwrite)) {
                case kAdded:
                    ++added;
                    break;
                case kChanged:
                    ++changed;
                    break;
                case kSkipped:
                    break;
            }
        }
    }
    transaction.Commit();
    m_added = added;
    m_changed = changed;
    return kRead;
}

}  // namespace zv
