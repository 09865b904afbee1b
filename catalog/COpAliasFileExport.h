#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace zv {

// Writes the alias file: "ZvAlias\t1", then per alias in name order its name and, for each linked
// keyword in keyword-number order, a TAB and the keyword's name; UTF-8 without byte-order mark, CR LF,
// owner-only. Duplicate alias-keyword links are removed first. Without any link or keyword the file
// holds the header alone. A name holding a TAB or a line break cannot be written: such an alias is
// left out (such a keyword is left out of its line) and reported.
class COpAliasFileExport {
  public:
    enum EResult { kDone, kCannotCreate };

    // connectionText: the application data's connection string of the archive.
    explicit COpAliasFileExport(const QString& connectionText);

    // Called once per alias (the progress step; it must not touch the database).
    void SetProgress(std::function<void()> step) { m_step = std::move(step); }

    // Database failures throw CDbException (the file is then left as it was).
    EResult Run(const QString& filePath);
    // One line per name that was left out.
    const QStringList& Problems() const { return m_problems; }
    // After kCannotCreate: the system's reason.
    const QString& WriteError() const { return m_writeError; }

  private:
    QString m_connectionText;
    QString m_writeError;
    std::function<void()> m_step;
    QStringList m_problems;
};

}  // namespace zv
