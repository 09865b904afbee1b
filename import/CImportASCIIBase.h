#pragma once
#include <QString>
#include <functional>

namespace zv {

class CFileSDF;

// What the old text importers share (CImportASCIIBild, CImportASCIIStichwort): a separated-text file of the
// earlier kind, one record per line, read as UTF-8 or code page 1252 within a size bound, all its lines in
// one transaction, the part bar every 50 lines, and the counts of added and changed rows. No command offers
// them.
class CImportASCIIBase {
  public:
    enum Result : int { kRead = 0, kCannotOpen = 1, kTooLarge = 2, kCancelled = 3 };
    // Far beyond any list of the earlier system.
    static constexpr qint64 kMaxFileSize = qint64{64} << 20;
    // The part bar (range 100): told its position every 50 lines; answers false when the user cancelled
    // (the run then changes nothing). It may pump messages, but not touch the database.
    using Progress = std::function<bool(int position)>;

    virtual ~CImportASCIIBase() = default;

    void SetProgress(Progress progress) { m_progress = std::move(progress); }
    // The separator is the first character of the text ("#" when it is empty or not a plain ASCII
    // character). kRead (0) when the file was read, kCannotOpen (1), kTooLarge or kCancelled.
    int Import(const QString& path, const QString& separator, bool overwrite);
    int GetAddedCount() const { return m_added; }
    int GetChangedCount() const { return m_changed; }

  protected:
    enum LineResult { kSkipped, kAdded, kChanged };

    explicit CImportASCIIBase(const QString& databasePath) : m_databasePath(databasePath) {}
    const QString& DatabasePath() const { return m_databasePath; }

    // Inside the run's transaction, before the first line and after the last.
    virtual void OpenTables() = 0;
    virtual void CloseTables() = 0;
    virtual LineResult ImportLine(CFileSDF& file, bool overwrite) = 0;

  private:
    QString m_databasePath;
    Progress m_progress;
    int m_added = 0;
    int m_changed = 0;
};

}  // namespace zv
