#pragma once
#include <QString>
#include <QStringList>

namespace zv {

// Empties a folder tree below a root and keeps the root. Symbolic links are removed, never followed, so
// nothing outside the root is touched. Refuses an empty path, "/", the home folder and anything that is
// not a folder; entries are made owner-writable before they go.
class CFolder {
  public:
    CFolder() = default;
    virtual ~CFolder() = default;

    // Stored as given (a trailing separator is allowed).
    void SetPath(const QString& path) { m_path = path; }
    const QString& GetPath() const { return m_path; }

    // True when the root was accepted and everything below it is gone; GetProblems() names what stayed.
    bool Clear();
    // One line per entry that could not be removed ("<path>: <reason>"), or the reason the root was refused.
    const QStringList& GetProblems() const { return m_problems; }
    // True when the last Clear refused the root itself (nothing was touched).
    bool WasRefused() const { return m_refused; }

  private:
    void ClearFolder(const QString& folder);

    QString m_path;
    QStringList m_problems;
    bool m_refused = false;
};

}  // namespace zv
