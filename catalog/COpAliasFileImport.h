#pragma once
#include <QString>
#include <QStringList>
#include <functional>

namespace zv {

// Reads an alias file (UTF-8 or code page 1252; its first line must begin with "ZvAlias\t1") in one
// transaction: per line the alias (found by name, letter case ignored, or created) and its links to the
// keywords named after it (unknown names skipped, existing links kept). A line that links none of its
// keywords creates no alias; a line without a TAB changes nothing. A name longer than 50 characters, or
// holding a NUL character, is not stored and is reported with its line. Nothing is ever removed or
// renamed.
class COpAliasFileImport {
  public:
    enum EResult { kSuccess, kWrongFormat, kCannotOpen };
    static constexpr int kMaxNameLength = 50;

    // connectionText: the application data's connection string of the archive.
    explicit COpAliasFileImport(const QString& connectionText);

    // Called once per line after the header (the progress step; it must not touch the database).
    void SetProgress(std::function<void()> step) { m_step = std::move(step); }

    // Database failures throw CDbException after the run was rolled back.
    EResult Run(const QString& filePath);
    const QStringList& Problems() const { return m_problems; }

  private:
    QString m_connectionText;
    std::function<void()> m_step;
    QStringList m_problems;
};

}  // namespace zv
