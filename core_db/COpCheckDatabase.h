#pragma once
#include <QString>

namespace zv {

// Checks that a file is an archive database of this program's version: it exists, opens as a writable
// database and its version table's first row holds the version text. Start-up and the database options
// page share this one rule; an empty version table is refused like a wrong version.
class COpCheckDatabase {
  public:
    enum Outcome : int {
        kOk = 0,
        kMissing = 20,        // no file can be opened for reading at the path
        kWrongVersion = 206,  // no version row, or another version text
        kBadFormat = 207,     // no database, no version table, write-protected, unreadable
    };
    enum class Reason {
        None,
        FileMissing,
        EmptyVersionTable,
        WrongVersion,
        EngineError,
    };

    static const QString& DatabaseVersion();

    void SetPath(const QString& path) { m_path = path; }
    // Runs the check; the file is opened only for its duration.
    int Run();

    int GetOutcome() const { return m_outcome; }
    Reason GetReason() const { return m_reason; }
    // The version text found (set for kOk and a wrong version).
    const QString& GetVersionText() const { return m_versionText; }
    // The engine's message for kBadFormat.
    const QString& GetErrorText() const { return m_errorText; }
    // The log line that tells why the check failed; empty for kOk.
    QString GetLogText() const;

  private:
    QString m_path;
    int m_outcome = kOk;
    Reason m_reason = Reason::None;
    QString m_versionText;
    QString m_errorText;
};

}  // namespace zv
